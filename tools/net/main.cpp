// quillmoor-net --server HOST:PORT [--wait SECONDS] [--verbose] REQUEST [ARGS...]
// Connects through the game's client, sends one request and prints every announced event as a
// JSON line until the wait is over. Exit 1 when the server cannot be reached, 2 on a usage error.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "NetRequests.h"
#include "ReplyJson.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/Log.h"
#include "net/CDataManage.h"
#include "net/KORNetwork.h"
#include "net/qGameClient.h"
#include "net/qMina.h"

namespace {

constexpr double kDefaultWaitSeconds = 2.0;
// Serves both as the pause between ticks and as the time each tick is told has passed, so the two
// stay in step.
constexpr float kFrameSeconds = 0.01f;

// Receives the events from the message signal, prints each as a line and remembers whether the
// connection failed. That flag ends the wait in main and selects exit code 1.
class EventPrinter : public qslot::has_slots<> {
public:
    void onMessage(unsigned int command, void* payload) {
        if (command == kConnectFailedEvent) failed = true;
        // The payload is taken to be the data store for every command; a null one is fine, since
        // eventJson then writes just the command.
        const std::string line = eventJson(command, static_cast<const CDataManage*>(payload));
        printf("%s\n", line.c_str());
        // Flushed at once so that a program reading through a pipe gets each event as it is
        // announced, not at exit.
        fflush(stdout);
    }
    bool failed = false;
};

void printUsage(FILE* out) {
    fprintf(out, "usage: quillmoor-net --server HOST:PORT [--wait SECONDS] [--verbose] REQUEST [ARGS...]\n");
    fprintf(out, "requests:\n");
    for (const NetRequest& request : netRequests()) fprintf(out, "  %s\n", request.usage);
}

// The client says why a connection failed only in its log; the last line is kept for stderr.
// The worker thread logs too.
class LastLogLine {
public:
    void keep(const std::string& line) {
        std::lock_guard lock(m_mutex);
        m_line = line;
    }
    // Returns a copy made under the lock; a reference could change while the caller reads it.
    std::string text() {
        std::lock_guard lock(m_mutex);
        return m_line;
    }

private:
    std::mutex m_mutex;
    std::string m_line;
};

LastLogLine g_lastLogLine;

// Returns the exit code, so main can report and leave in one statement.
int usage(const std::string& problem) {
    if (!problem.empty()) fprintf(stderr, "quillmoor-net: %s\n", problem.c_str());
    printUsage(stderr);
    return 2;
}

bool parseWait(const char* text, double& seconds) {
    char* end = nullptr;
    seconds = strtod(text, &end);
    // NaN fails both comparisons and infinity the upper one, so neither becomes a deadline. "2s"
    // is refused for its leftover letter.
    return end != text && *end == 0 && seconds >= 0 && seconds <= 3600;
}

}  // namespace

int main(int argc, char** argv) {
    std::string server;
    double waitSeconds = kDefaultWaitSeconds;
    bool verbose = false;
    int at = 1;
    // Options count only before the request name. The first word without a leading "--" ends the
    // loop, and all words after it belong to the request, even those that look like options.
    for (; at < argc; ++at) {
        const std::string option = argv[at];
        if (option == "--help" || option == "-h") {
            printUsage(stdout);
            return 0;
        }
        // When the value is missing, the test fails and the option ends up in the unknown option
        // branch.
        if (option == "--server" && at + 1 < argc) {
            server = argv[++at];
        } else if (option == "--wait" && at + 1 < argc) {
            if (!parseWait(argv[++at], waitSeconds)) return usage(std::string("bad wait: ") + argv[at]);
        } else if (option == "--verbose") {
            verbose = true;
        } else if (option.rfind("--", 0) == 0) {
            return usage("unknown option " + option);
        } else {
            break;
        }
    }
    if (at >= argc) return usage("no request given");
    const NetRequest* request = findNetRequest(argv[at]);
    if (!request) return usage(std::string("unknown request ") + argv[at]);
    const std::vector<std::string> arguments(argv + at + 1, argv + argc);
    std::string error;
    // Done before the network is started, so a usage error here has nothing to shut down.
    if (!checkNetArguments(*request, arguments, error)) return usage(error);

    // Added before the network starts, so that lines logged during start-up and connecting are
    // kept as well.
    engine::log::addListener([verbose](const std::string& line) {
        if (verbose) fprintf(stderr, "%s\n", line.c_str());
        g_lastLogLine.keep(line);
    });
    KORNetwork::init();
    if (!server.empty() && !KORNetwork::setServer(server)) {
        KORNetwork::end();
        return usage("bad server address " + server);
    }

    EventPrinter printer;
    // Connected before the connection attempt, so a failure announced during that call is not
    // missed.
    g_msg_sig.connect(&printer, &EventPrinter::onMessage);
    // A send that fails after an announced connection failure is not blamed on the texts: it falls
    // through, the loop below ends at once and the exit code is 1.
    if (G_ConnectTo(KORNetwork::serverHost().c_str(), KORNetwork::serverPort(), kServerConnectionId) &&
        !sendNetRequest(*request, arguments) && !printer.failed) {
        KORNetwork::end();
        g_msg_sig.disconnect(&printer);
        fprintf(stderr, "quillmoor-net: %s was not sent (its texts do not fit the packet)\n", request->name);
        return 2;
    }

    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<double>(waitSeconds);
    while (!printer.failed && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::duration<float>(kFrameSeconds));
        engine::Scheduler::shared().tick(kFrameSeconds);
    }
    // Only a notice: the exit code stays 0. It has to be asked before the network is ended.
    if (!printer.failed && qMina::shareMina()->connectionCount() == 0)
        fprintf(stderr, "quillmoor-net: the server closed the connection\n");
    if (printer.failed)
        fprintf(stderr, "quillmoor-net: cannot connect to %s:%d%s%s\n", KORNetwork::serverHost().c_str(),
                KORNetwork::serverPort(), g_lastLogLine.text().empty() ? "" : ": ",
                g_lastLogLine.text().c_str());
    KORNetwork::end();
    // The printer is a local object, so the signal must let go of it before main returns.
    g_msg_sig.disconnect(&printer);
    return printer.failed ? 1 : 0;
}
