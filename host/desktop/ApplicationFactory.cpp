#include "ApplicationFactory.h"

#include "Showcase.h"
#include "engine/platform/Log.h"
#include "flow/KORGameFlow.h"
#include "net/KORNetwork.h"
#include "shell/AppDelegate.h"
#include "shell/UMengStatist.h"
#include "shell/ZDLoadingScene.h"

std::unique_ptr<engine::Application> makeApplication(const HostOptions& options) {
    if (options.showcase) return std::make_unique<Showcase>(options);
    // The options only check the HOST:PORT shape; the client also refuses hosts that are no plain
    // name or address, and the game must not start talking to a server it did not take.
    if (!KORNetwork::setServer(options.serverHost, options.serverPort)) return nullptr;
    // A fixed seed replaces the time the loading scene seeds the random draws with.
    ZDLoadingScene::setLaunchSeed(options.seedGiven ? std::optional<long>(options.seed) : std::nullopt);
    // The desktop has no analytics service: each event becomes one log line.
    UMengStatist::setHostHandler([](int kind, const std::string& text) {
        engine::log::write("statistics %d %s", kind, text.c_str());
    });
    installGameFlow();
    return createGameApplication();
}
