// The desktop host of the game.
#include <csignal>
#include <cstdio>

#include "DesktopHost.h"
#include "HostOptions.h"

int main(int argc, char** argv) {
    // Past a file-size limit a write fails with EFBIG (a failed save, a short log) instead of
    // killing the game.
    std::signal(SIGXFSZ, SIG_IGN);
    HostOptions options;
    std::string error;
    if (!parseHostOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "quillmoor: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(hostUsage().c_str(), stdout);
        return 0;
    }
    DesktopHost host(options);
    return host.run();
}
