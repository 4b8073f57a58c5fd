// The desktop host of the game.
#include <cstdio>

#include "DesktopHost.h"
#include "HostOptions.h"

int main(int argc, char** argv) {
    HostOptions options;
    std::string error;
    // A bad command line returns 2 and help returns 0, both before a DesktopHost is constructed,
    // so neither starts the game.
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
