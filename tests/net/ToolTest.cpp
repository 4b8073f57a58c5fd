/*
 * Runs the command-line tool as a separate process against a scripted loopback server and checks
 * its exit code and the JSON lines on its standard output. runTool starts the process and gathers
 * both output streams; answerRequest builds a server script that reads one request, replies and
 * waits for the tool to leave. Exit code 0 is expected once a connection was made, even if no
 * usable reply came, 1 when none could be made and 2 for a bad command line.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>

#include "LoopbackServer.h"

#ifdef QM_NET_TOOL

namespace {

using namespace nettest;

struct ToolRun {
    // No test expects -1, so a run that could not be started fails its exit code check.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// A tool that never ends is stopped after this long and fails its exit code check.
constexpr int kToolDeadlineSeconds = 60;

ToolRun runTool(const std::string& arguments) {
    ToolRun run;
    char errPath[] = "/tmp/qm-net-tool-err-XXXXXX";
    const int errFd = mkstemp(errPath);
    if (errFd < 0) return run;
    close(errFd);
    // popen hands over standard output alone, so standard error goes to the temporary file.
    // timeout exits with 124 when it has to stop the tool, and the shell splits the arguments at
    // blanks.
    const std::string command = "timeout " + std::to_string(kToolDeadlineSeconds) + " " + QM_NET_TOOL + " " +
                                arguments + " 2>" + errPath;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0) run.out.append(chunk, n);
    // pclose waits for the process to end, so the error file is complete when it is read next.
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (FILE* err = fopen(errPath, "r")) {
        while ((n = fread(chunk, 1, sizeof chunk, err)) > 0) run.err.append(chunk, n);
        fclose(err);
    }
    unlink(errPath);
    return run;
}

std::string serverArg(const LoopbackServer& server) { return "--server 127.0.0.1:" + std::to_string(server.port()); }

// Reads the request (header first, then what it announces) and answers with `reply`.
LoopbackServer::Script answerRequest(std::function<void(Peer&)> reply, Received* request = nullptr) {
    // request is kept as a bare pointer, so the Received must outlive the server; the gift test
    // declares it first for that.
    return [reply, request](Peer& peer, int) {
        Bytes header, body;
        if (!peer.read(8, header)) return;
        // The length is little-endian and counts the four command bytes but not itself. The header
        // already holds the command, so a length of 21 leaves 17 bytes of body. The cast keeps a
        // high top byte out of the sign bit of an int.
        const uint32_t length = header[0] | header[1] << 8 | header[2] << 16 | uint32_t(header[3]) << 24;
        if (!peer.read(length - 4, body)) return;
        if (request) request->append(concat({header, body}));
        reply(peer);
        peer.waitClosed(10000);
    };
}

TEST(NetTool, GoodServerRepliesArePrintedAsJsonLines) {
    Received request;
    LoopbackServer server(answerRequest(
        [](Peer& peer) {
            peer.send(concat({replyPacket(20007, concat({le32(1), le32(1), lenString("ab"), le32(2), le32(3)})),
                              replyPacket(20011, le32(4))}));
        },
        &request));
    const ToolRun run = runTool(serverArg(server) + " --wait 1 gift 5 6 7 x");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out,
              "{\"cmd\":20007,\"users\":[{\"id\":1,\"name\":\"ab\",\"character\":2,\"level\":3}]}\n"
              "{\"cmd\":20011,\"result\":4}\n");
    // The text comes last on the command line but second on the wire. The length 21 is 4 for the
    // command, 4 for the 5, 4 + 1 for "x" and 4 each for 6 and 7.
    EXPECT_EQ(request.snapshot(), concat({le32(21), le32(10011), le32(5), lenString("x"), le32(6), le32(7)}));
}

// The tool prints whatever record kinds arrive, not just the one it asked for, and an empty text2
// comes out as "" rather than null.
TEST(NetTool, EveryRecordKindPrintsItsFields) {
    LoopbackServer server(answerRequest([](Peer& peer) {
        peer.send(concat({
            replyPacket(20000, concat({le32(9), lenString("kim"), le32(1), le32(40)})),
            replyPacket(20008, concat({le32(1), le32(3), lenString("a"), lenString(""), lenString("c")})),
            replyPacket(20009, concat({le32(1), le32(4), lenString("t1"), lenString("t2"), le32(5), le32(uint32_t(-6)),
                                       lenString("t3")})),
            replyPacket(20014, lenString("ok")),
        }));
    }));
    const ToolRun run = runTool(serverArg(server) + " --wait 1 getLeaveMessageList");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out,
              "{\"cmd\":20000,\"user\":{\"id\":9,\"name\":\"kim\",\"character\":1,\"level\":40}}\n"
              "{\"cmd\":20008,\"messages\":[{\"id\":3,\"text1\":\"a\",\"text2\":\"\",\"text3\":\"c\"}]}\n"
              "{\"cmd\":20009,\"system\":[{\"id\":4,\"text1\":\"t1\",\"text2\":\"t2\",\"value1\":5,\"value2\":-6,"
              "\"text3\":\"t3\"}]}\n"
              "{\"cmd\":20014,\"text\":\"ok\"}\n");
}

TEST(NetTool, HostileStringBytesAreEscaped) {
    LoopbackServer server(answerRequest([](Peer& peer) {
        // The valid pair c3 a9 passes through as it is, while ff and the cut-off e2 82 are not
        // valid UTF-8 and are escaped byte by byte.
        const std::string nasty = std::string("q\"b\\n\n\x01\x7f") + "\xc3\xa9" + "\xff" + "\xe2\x82";
        peer.send(replyPacket(20014, lenString(nasty)));
    }));
    const ToolRun run = runTool(serverArg(server) + " --wait 1 getGiftList");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "{\"cmd\":20014,\"text\":\"q\\\"b\\\\n\\n\\u0001\\u007f\xc3\xa9\\u00ff\\u00e2\\u0082\"}\n");
}

TEST(NetTool, GarbageFromTheServerPrintsNothing) {
    LoopbackServer server(answerRequest([](Peer& peer) {
        // The first packet claims 2^31 users and holds none; the second has length 3, less than
        // the four command bytes it must cover.
        peer.send(concat({replyPacket(20007, le32(0x80000000)), Bytes{3, 0, 0, 0, 'j', 'u', 'n', 'k'}}));
    }));
    const ToolRun run = runTool(serverArg(server) + " --wait 1 getFriendList");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
}

TEST(NetTool, ServerClosingEarlyPrintsNothingAndEndsAfterTheWait) {
    LoopbackServer server([](Peer& peer, int) { peer.close(); });
    const ToolRun run = runTool(serverArg(server) + " --wait 0.5 getFriendList");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
}

TEST(NetTool, DrippedReplyIsPrintedWhole) {
    LoopbackServer server(answerRequest([](Peer& peer) { peer.drip(replyPacket(20014, lenString("slow")), 30); }));
    const ToolRun run = runTool(serverArg(server) + " --wait 2 getFriendList");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "{\"cmd\":20014,\"text\":\"slow\"}\n");
}

TEST(NetTool, SilentServerEndsAfterTheWait) {
    LoopbackServer server([](Peer& peer, int) { peer.waitClosed(10000); });
    const ToolRun run = runTool(serverArg(server) + " --wait 0.5 getFriendList");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
}

TEST(NetTool, UnreachableServerPrintsTheFailureAndExitsOne) {
    const ToolRun run = runTool("--server 127.0.0.1:" + std::to_string(closedPort()) + " getFriendList");
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.out, "{\"cmd\":100}\n");
}

TEST(NetTool, BadCommandLinesAreUsageErrors) {
    // A connection attempt that failed would give exit code 1 and a printed line, so 2 with empty
    // output shows that the arguments are refused before one is made.
    for (const char* arguments : {"", "--server 127.0.0.1:1 nosuch", "--server 127.0.0.1:1 getGift x",
                                  "--server 127.0.0.1:1 login onlyname", "--server nohostport getFriendList",
                                  "--server 127.0.0.1:1 --wait -1 getFriendList"}) {
        const ToolRun run = runTool(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_EQ(run.out, "") << arguments;
    }
}

}  // namespace

#endif
