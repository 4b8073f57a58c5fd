// The browser host of the game: reads the page address, brings the saved folder in from IndexedDB,
// then starts the game on the page's canvas.
#include <emscripten.h>

#include <memory>
#include <string>

#include "PageOptions.h"
#include "SaveSync.h"
#include "WebHost.h"
#include "engine/platform/Log.h"

namespace {

// Longer page addresses are cut here; no option needs more.
constexpr int kLongestQuery = 1024;

// clang-format off
EM_JS(void, qm_page_query, (char* out, int capacity), {
    stringToUTF8(window.location.search || "", out, capacity);
});
EM_JS(void, qm_page_failed, (), {
    if (window.quillmoor && window.quillmoor.failed) window.quillmoor.failed();
});
// clang-format on

std::unique_ptr<WebHost> g_host;

}  // namespace

int main() {
    // Every log line goes to the console, one console line each.
    engine::log::setEcho(true);
    char query[kLongestQuery] = {};
    qm_page_query(query, kLongestQuery);
    std::string ignored;
    const PageOptions options = parsePageOptions(query, ignored);
    if (!ignored.empty()) engine::log::write("WebHost: the page address has words it does not know: %s", ignored.c_str());
    g_host = std::make_unique<WebHost>(options);
    SaveSync::instance().start([] {
        if (!g_host->start()) qm_page_failed();
    });
    return 0;
}
