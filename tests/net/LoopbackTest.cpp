/*
 * Runs the real network client against a scripted TCP server on the loopback address and checks
 * requests, replies, broken streams and shutdown. Server scripts run on their own threads, while
 * the test thread pumps the client until a condition holds or time runs out, then reads the
 * recorded events. Data shared with a script is atomic or sits in a Received, and is declared
 * before the server so that it outlives the script. In both directions a packet is a 32-bit
 * length, a 32-bit command and a payload; the length counts the command but not itself.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackServer.h"
#include "NetFixture.h"
#include "net/CDataManage.h"
#include "net/KORNetwork.h"
#include "net/qDecorderHandler.h"
#include "net/qGameClient.h"
#include "net/qMina.h"
#include "net/qNetData.h"
#include "net/qNetDataCache.h"

namespace {

using namespace nettest;
using namespace std::chrono_literals;

// Reads everything until the client closes, and answers nothing.
LoopbackServer::Script recordInto(Received& received) {
    // Holds a reference, so the Received must outlive the server that runs the script. The loop
    // ends when the client closes or stays silent for 10 seconds.
    return [&received](Peer& peer, int) {
        Bytes chunk;
        while (peer.readSome(chunk, 10000)) {
            received.append(chunk);
            chunk.clear();
        }
    };
}

class LoopbackTest : public NetFixture {
protected:
    // ASSERT_TRUE needs a function returning void, and a failure leaves only this helper, not the
    // calling test.
    void useServer(const LoopbackServer& server) { ASSERT_TRUE(NET_SetServer("127.0.0.1", server.port())); }
    // Opens the connection directly, without a request, for tests in which the server speaks
    // first.
    bool connect(const LoopbackServer& server) {
        return G_ConnectTo("127.0.0.1", server.port(), kServerConnectionId);
    }
    SignalRecorder recorder;
};

struct RequestCase {
    const char* name;
    std::function<bool()> send;
    Bytes expected;
};

Bytes lenText(const std::string& text) { return lenString(text); }

TEST_F(LoopbackTest, EveryRequestGoesOutAsItsBytes) {
    Received received;
    LoopbackServer server(recordInto(received));
    useServer(server);
    // In the first case 0x0E is 14: 4 bytes of command, 4 for the id 3, 4 for the text length and
    // 2 for "ab". The leading 1 passed to leaveMessage and the 7 passed to getFriendList do not
    // appear in the bytes.
    const RequestCase cases[] = {
        {"leaveMessage", [] { return leaveMessage(1, 3, "ab"); },
         {0x0E, 0, 0, 0, 0x1A, 0x27, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 'a', 'b'}},
        {"getFriendList", [] { return getFriendList(7); }, {4, 0, 0, 0, 0x16, 0x27, 0, 0}},
        {"login with an empty password", [] { return login("kim", ""); },
         concat({le32(15), le32(10000), lenText("kim"), le32(0)})},
        {"gift", [] { return gift(1, 5, 6, 7, "x"); },
         concat({le32(21), le32(10011), le32(5), lenText("x"), le32(6), le32(7)})},
        {"updateUserInfo", [] { return updateUserInfo(1, 2, 3, "t"); },
         concat({le32(21), le32(10001), le32(1), le32(2), lenText("t"), le32(3)})},
        {"updateNick", [] { return updateNick(1, "nn"); }, concat({le32(10), le32(10002), lenText("nn")})},
        {"addFriendReq", [] { return addFriendReq(1, 11); }, concat({le32(8), le32(10003), le32(11)})},
        {"delFriendReq", [] { return delFriendReq(1, 12); }, concat({le32(8), le32(10004), le32(12)})},
        {"addFriend", [] { return addFriend(1, 13); }, concat({le32(8), le32(10005), le32(13)})},
        {"getFriendReqList", [] { return getFriendReqList(1); }, concat({le32(4), le32(10007)})},
        {"getLeaveMessageList", [] { return getLeaveMessageList(1); }, concat({le32(4), le32(10008)})},
        {"getGiftList", [] { return getGiftList(1); }, concat({le32(4), le32(10009)})},
        {"removeLeaveMessage", [] { return removeLeaveMessage(1, 14); }, concat({le32(8), le32(10012), le32(14)})},
        {"getGift", [] { return getGift(1, 15); }, concat({le32(8), le32(10013), le32(15)})},
    };
    // All requests share one stream, so each case's bytes begin exactly where the previous case's
    // ended.
    size_t offset = 0;
    for (const RequestCase& c : cases) {
        ASSERT_TRUE(c.send()) << c.name;
        const size_t want = offset + c.expected.size();
        ASSERT_TRUE(pumpUntil([&] { return received.size() >= want; })) << c.name;
        // One copy is taken, so both iterators below belong to the same vector even while the
        // server thread appends.
        const Bytes all = received.snapshot();
        EXPECT_EQ(Bytes(all.begin() + long(offset), all.begin() + long(want)), c.expected) << c.name;
        offset = want;
    }
    // No test line connects, so the first request opened the connection and the others reused it.
    EXPECT_EQ(server.acceptedCount(), 1);
    EXPECT_EQ(received.size(), offset);
}

TEST_F(LoopbackTest, RequestTooBigForItsBufferIsNotSentAtAll) {
    nettest::LogCapture log;
    Received received;
    LoopbackServer server(recordInto(received));
    useServer(server);
    EXPECT_FALSE(leaveMessage(1, 2, std::string(600, 'q').c_str()));
    // A small request sent afterwards shows that the connection still works. Any part of the
    // refused one would stand in front of these 8 bytes.
    EXPECT_TRUE(getGiftList(1));
    ASSERT_TRUE(pumpUntil([&] { return received.size() >= 8; }));
    // Leaves time for stray bytes to arrive before the exact comparison.
    pumpFor(0.2);
    EXPECT_EQ(received.snapshot(), concat({le32(4), le32(10009)}));
    EXPECT_TRUE(log.contains("does not fit"));
}

TEST(RequestPacking, EveryFormatLetterWritesItsField) {
    // The values sit on the edges: 0x1FF does not fit a byte and is cut to 0xFF, and -2 becomes FE
    // FF in 16 bits. 1.0 is passed as a double but written as a 4-byte float.
    qNetData* packet = G_Pack(64, 5, "csufGFxi?", 0x1FF, -2, 0xFFFFFFFEu, 1.0, "gg", "raw", 3, 9);
    ASSERT_NE(packet, nullptr);
    // The length 30 is 4 for the command, then 1 + 2 + 4 + 4 for the numbers, 4 for "gg" with its
    // 16-bit length, 7 for "raw" with its 32-bit length, and 4 for the 9.
    const Bytes expected = concat({le32(30), le32(5), Bytes{0xFF, 0xFE, 0xFF}, le32(0xFFFFFFFE), Bytes{0, 0, 0x80, 0x3F},
                                   Bytes{2, 0, 'g', 'g'}, le32(3), Bytes{'r', 'a', 'w'}, le32(9)});
    // For a packed request, packet->length covers the whole buffer, length field included: 34
    // bytes here, although the field itself says 30.
    EXPECT_EQ(Bytes(packet->data, packet->data + packet->length), expected);
    EXPECT_EQ(packet->command, 5u);
    // The record goes back to the shared cache; later tests expect its used count to be zero.
    qNetDataCache::shareNetDataCache()->free(packet);
}

// The script sends `reply` once the connection is accepted, then waits for the client to go.
LoopbackServer::Script answerWith(std::function<void(Peer&)> reply) {
    // The reply is captured by value because the script runs after this function has returned.
    // Waiting for the client keeps the connection open, so any disconnect a test sees was made by
    // the client.
    return [reply](Peer& peer, int) {
        reply(peer);
        peer.waitClosed(10000);
    };
}

// True once the client's worker has taken out of its socket every byte `peer` sent: the server's
// send queue is acknowledged and nothing waits unread on the client's side.
bool clientTookEverything(const Peer& peer, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        // Starting at -1 keeps a query that failed from passing for an empty queue.
        int unacknowledged = -1, unread = -1;
        // Stands for the client's end of the connection, which holds while this is the only one
        // open.
        const int client = qMina::shareMina()->highestSocket();
        // The order matters. Once nothing is unacknowledged, every byte has reached the client's
        // socket, so zero unread bytes then means they were read. Asked the other way round, zero
        // could mean that they had not arrived yet.
        if (ioctl(peer.descriptor(), SIOCOUTQ, &unacknowledged) == 0 && client >= 0 &&
            ioctl(client, FIONREAD, &unread) == 0 && unacknowledged == 0 && unread == 0)
            return true;
        std::this_thread::yield();
    }
    return false;
}

TEST_F(LoopbackTest, HeaderSplitInTwoPartsIsStillOnePacket) {
    std::atomic<bool> firstPartTaken{false};
    LoopbackServer server(answerWith([&firstPartTaken](Peer& peer) {
        const Bytes packet = replyPacket(20002, le32(41));
        // Three bytes do not even complete the length field, so the client has to keep a partial
        // header between reads.
        peer.send(Bytes(packet.begin(), packet.begin() + 3));
        // The rest goes only once the client has read the first part on its own.
        firstPartTaken = clientTookEverything(peer, 5s);
        peer.send(Bytes(packet.begin() + 3, packet.end()));
    }));
    ASSERT_TRUE(connect(server));
    ASSERT_TRUE(pumpUntil([&] { return !recorder.events.empty(); }));
    // Without this check the test could pass although both parts were read together.
    EXPECT_TRUE(firstPartTaken) << "the client never read the first part alone";
    EXPECT_EQ(recorder.events[0].command, 20002u);
    EXPECT_EQ(CDataManage::getInstance()->getResult(), 41);
}

uint32_t g_emptyCommand = 0;
// Starts at a value other than 0, so the zero expected later must have been written by the
// handler.
uint32_t g_emptyLength = 99;
// The handler is registered as a plain function, so it leaves its findings in globals.
bool recordEmpty(qNetData* packet) {
    g_emptyCommand = packet->command;
    g_emptyLength = packet->length;
    return true;
}

TEST_F(LoopbackTest, HeaderOfLengthFourGivesAnEmptyPayload) {
    // Registered before connecting, so the reply cannot arrive while the command has no handler.
    qRegisterDecorderHander(31000, recordEmpty);
    LoopbackServer server(answerWith([](Peer& peer) { peer.send(replyPacket(31000, {})); }));
    ASSERT_TRUE(connect(server));
    ASSERT_TRUE(pumpUntil([&] { return g_emptyCommand == 31000; }));
    // The wire length of 4 is the command alone. For a received packet, length counts only the
    // payload, unlike for a packed request.
    EXPECT_EQ(g_emptyLength, 0u);
    // Registration is not tied to the fixture object, so it is undone here to keep it out of later
    // tests.
    qUnRegisterDecorderHander(31000);
}

// The connection the engine destroyed is never touched again: the next request makes a new one.
TEST_F(LoopbackTest, ServerClosingDropsTheConnectionAndTheNextRequestReconnects) {
    Received second;
    auto record = recordInto(second);
    // The index tells the connections apart: the first is closed at once, and later ones are
    // recorded.
    LoopbackServer server([&](Peer& peer, int index) {
        if (index == 0) {
            peer.close();
            return;
        }
        record(peer, index);
    });
    useServer(server);
    ASSERT_TRUE(connect(server));
    ASSERT_TRUE(server.waitAccepted(1));
    // The request must wait until the client has dropped the old connection, or it could still be
    // written to it.
    ASSERT_TRUE(pumpUntil([] { return qMina::shareMina()->connectionCount() == 0; }));
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_EQ(qNetDataCache::shareNetDataCache()->usedCount(), 0u);
    ASSERT_TRUE(getFriendList(1));
    ASSERT_TRUE(pumpUntil([&] { return second.size() >= 8; }));
    EXPECT_EQ(second.snapshot(), concat({le32(4), le32(10006)}));
    EXPECT_EQ(server.acceptedCount(), 2);
}

// Many more packets than the cache has records: none lost, all decoded on this thread in order.
TEST_F(LoopbackTest, BurstArrivesWholeInOrderOnTheMainThread) {
    constexpr int kCount = 400;
    LoopbackServer server(answerWith([](Peer& peer) {
        // All 400 packets, 12 bytes each, go out in one send of 4800 bytes, so the client has to
        // cut the stream into packets itself.
        Bytes burst;
        for (int i = 0; i < kCount; ++i) {
            const Bytes packet = replyPacket(20003, le32(uint32_t(i)));
            burst.insert(burst.end(), packet.begin(), packet.end());
        }
        peer.send(burst);
    }));
    std::vector<int> results;
    // A signal needs an object with slots. The slot copies the result on every signal, because the
    // store is shared by all replies and is not a history of them.
    struct ResultReader : qslot::has_slots<> {
        std::vector<int>* results;
        void onMessage(unsigned int, void* store) {
            results->push_back(static_cast<CDataManage*>(store)->getResult());
        }
    } reader;
    // Set before connecting, since the slot writes through this pointer.
    reader.results = &results;
    g_msg_sig.connect(&reader, &ResultReader::onMessage);
    ASSERT_TRUE(connect(server));
    ASSERT_TRUE(pumpUntil([&] { return results.size() >= size_t(kCount); }, 20));
    for (int i = 0; i < kCount; ++i) ASSERT_EQ(results[size_t(i)], i);
    for (const Event& event : recorder.events) EXPECT_EQ(event.thread, std::this_thread::get_id());
}

TEST_F(LoopbackTest, UnreachableServerAnnouncesFailureAndSendsNothing) {
    ASSERT_TRUE(NET_SetServer("127.0.0.1", closedPort()));
    EXPECT_FALSE(login("kim", "pw"));
    // Nothing is pumped between the call and this check, so the failure must be announced before
    // login returns.
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].command, kConnectFailedEvent);
    EXPECT_EQ(recorder.events[0].payload, nullptr);
    EXPECT_FALSE(e_qIsConnected);
    EXPECT_EQ(qNetDataCache::shareNetDataCache()->usedCount(), 0u);
}

// A header the client cannot trust ends the connection before anything is allocated for it.
TEST_F(LoopbackTest, HostileHeaderLengthsCloseTheConnection) {
    KORNetwork::setMaxReplyLength(64);
    // The length includes the 4-byte command, so 0 and 3 are too short to be valid. 65 is one more
    // than the cap set above.
    const std::pair<const char*, uint32_t> cases[] = {
        {"length 0", 0}, {"length 3", 3}, {"length 2^32-1", 0xFFFFFFFF}, {"one past the cap", 65},
    };
    for (const auto& [name, length] : cases) {
        std::atomic<bool> closed{false};
        // A structured binding cannot be captured as it stands in C++17, so the length is copied
        // into a capture of its own.
        LoopbackServer server([&, length = length](Peer& peer, int) {
            // The header is put together by hand so that its length can disagree with the 8 bytes
            // that follow it.
            peer.send(concat({le32(length), le32(20001), le32(1)}));
            closed = peer.waitClosed(5000);
        });
        ASSERT_TRUE(connect(server)) << name;
        ASSERT_TRUE(pumpUntil([&] { return closed.load(); })) << name;
        // The server may see the close before the client has finished its own bookkeeping, so both
        // sides are waited for.
        ASSERT_TRUE(pumpUntil([] { return qMina::shareMina()->connectionCount() == 0; })) << name;
        // Gives a wrongly delivered event time to show up.
        pumpFor(0.15);
        EXPECT_TRUE(recorder.events.empty()) << name;
    }
    EXPECT_EQ(qNetDataCache::shareNetDataCache()->usedCount(), 0u);
}

TEST_F(LoopbackTest, ReplyExactlyAtTheCapIsDelivered) {
    KORNetwork::setMaxReplyLength(64);
    LoopbackServer server(answerWith([](Peer& peer) {
        // 4 bytes of command, 4 of text length and 56 of text make exactly 64, so the cap itself
        // is still allowed.
        peer.send(replyPacket(20014, lenString(std::string(56, 'm'))));
    }));
    ASSERT_TRUE(connect(server));
    ASSERT_TRUE(pumpUntil([&] { return !recorder.events.empty(); }));
    EXPECT_EQ(std::string(CDataManage::getInstance()->getResultText()), std::string(56, 'm'));
}

// A reply whose contents lie is dropped alone; the stream stays in step for the next one.
TEST_F(LoopbackTest, MalformedReplyIsDroppedAndTheNextOneStillArrives) {
    LoopbackServer server(answerWith([](Peer& peer) {
        // The first reply announces 0x80000000 but carries nothing more, and the second claims
        // 1000 characters and holds one. Their packet lengths are correct, so the client can still
        // find where the third begins.
        peer.send(concat({replyPacket(20007, le32(0x80000000)), replyPacket(20014, concat({le32(1000), Bytes{'x'}})),
                          replyPacket(20004, le32(5))}));
    }));
    ASSERT_TRUE(connect(server));
    ASSERT_TRUE(pumpUntil([&] { return !recorder.events.empty(); }));
    // The good reply is last in the stream; the extra time would reveal an event for a dropped one
    // that came late.
    pumpFor(0.15);
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].command, 20004u);
    // Bad contents cost only the packet, while a bad header length costs the connection.
    EXPECT_EQ(qMina::shareMina()->connectionCount(), 1u);
}

TEST_F(LoopbackTest, ServerStoppingMidPacketIsGivenUpAfterTheStallTimeout) {
    LoopbackServer server(answerWith([](Peer& peer) {
        const Bytes packet = replyPacket(20001, le32(1));
        // The packet has 12 bytes, so the header arrives whole and the last 2 payload bytes never
        // come. The script keeps the connection open, so it is the client that must give up.
        peer.send(Bytes(packet.begin(), packet.begin() + 10));
    }));
    ASSERT_TRUE(connect(server));
    ASSERT_TRUE(pumpUntil([] { return qMina::shareMina()->connectionCount() == 0; }, 5));
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(LoopbackTest, StoppingTheClientDuringADripReturnsPromptly) {
    // The drip would last 40 s: a stop that waited for the reply would miss the deadline.
    LoopbackServer server([](Peer& peer, int) {
        // 4 + 4 + 4 + 2000 bytes with a pause of 20 ms after each come to about 40 seconds.
        peer.drip(replyPacket(20014, lenString(std::string(2000, 'd'))), 20);
    });
    ASSERT_TRUE(connect(server));
    // Lets the drip get going, so that the stop really interrupts a half-received reply.
    pumpFor(0.3);
    // Runs on another thread so that this one can put a time limit on it.
    auto stopped = std::async(std::launch::async, [] { NET_End(); });
    ASSERT_EQ(stopped.wait_for(15s), std::future_status::ready);
}

// The worker's interval is only stored: it passes every 100 ms whatever it was started with.
TEST_F(LoopbackTest, WorkerStartedWithALongIntervalStillPassesEveryTenthOfASecond) {
    LoopbackServer server(answerWith([](Peer& peer) {
        // The delay makes the reply miss the worker's first passes, so a later pass has to pick it
        // up.
        std::this_thread::sleep_for(400ms);
        peer.send(replyPacket(20003, le32(8)));
    }));
    // An interval of 60 that was obeyed would make the wait below run out.
    ASSERT_TRUE(qMina::shareMina()->start(60.0f));
    ASSERT_TRUE(connect(server));
    ASSERT_TRUE(pumpUntil([&] { return !recorder.events.empty(); }, 5));
    EXPECT_EQ(recorder.events[0].command, 20003u);
}

TEST_F(LoopbackTest, EnginePassWithoutConnectionsOnlyWaits) {
    // Runs a single engine pass by hand, on its own thread so that a pass that blocked could be
    // noticed.
    auto pass = std::async(std::launch::async, [] { return qMina::shareMina()->dojob(); });
    ASSERT_EQ(pass.wait_for(15s), std::future_status::ready);
    EXPECT_TRUE(pass.get());
    EXPECT_EQ(qMina::shareMina()->connectionCount(), 0u);
}

// Descriptors from 1024 up do not fit the select sets: such a connection is refused.
TEST_F(LoopbackTest, DescriptorAbove1023IsRefused) {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    // Leaves room above 1023 for the sockets that this test still has to open.
    if (limit.rlim_cur < 1100) GTEST_SKIP() << "the descriptor limit is below 1100";
    LogCapture log;
    // Created before the descriptors are used up, so its listening socket gets a low number.
    LoopbackServer server(answerWith([](Peer&) {}));
    std::vector<int> fillers;
    // open returns the lowest free descriptor, so filling up to 1023 forces the client's next
    // socket to 1024 or above. select sets hold only 0 to 1023.
    for (int fd = open("/dev/null", O_RDONLY); fd >= 0; fd = open("/dev/null", O_RDONLY)) {
        fillers.push_back(fd);
        if (fd >= 1023) break;
    }
    const bool connected = connect(server);
    // Released before any check, so a failing assertion cannot leave a thousand descriptors open
    // for the tests that follow.
    for (int fd : fillers) close(fd);
    EXPECT_FALSE(connected);
    EXPECT_TRUE(log.contains("beyond the select sets"));
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].command, kConnectFailedEvent);
    EXPECT_EQ(qMina::shareMina()->connectionCount(), 0u);
    // With the descriptors free again the same server is reached.
    EXPECT_TRUE(connect(server));
}

}  // namespace
