/*
 * Feeds hand-built reply payloads to _MsgEventHandler and checks three results: the returned flag,
 * the contents of the CDataManage store and the events caught by the recorder. A payload travels
 * in a record from the shared qNetDataCache that is given back as soon as the handler returns, so
 * the store is read when the record is already free. The store is one shared instance, so several
 * tests seed it with known values and clear the recorder before the step they count. The last test
 * checks how KORNetwork::setServer takes host and port.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "LoopbackServer.h"
#include "NetFixture.h"
#include "net/CDataManage.h"
#include "net/KORNetwork.h"
#include "net/qGameClient.h"
#include "net/qNetData.h"
#include "net/qNetDataCache.h"
#include "net/qOutBuffer.h"

namespace {

using nettest::Bytes;
using nettest::concat;
using nettest::le32;
using nettest::lenString;

// Building a std::string from null is undefined, so null gets a marker of its own, which also
// keeps it apart from an empty string.
std::string text(const char* value) { return value ? value : "<null>"; }

// The caller has to free the record into the same shared cache. The command is handed over beside
// the payload and is not part of its bytes.
qNetData* replyRecord(uint32_t command, const Bytes& payload) {
    qNetData* record = qNetDataCache::shareNetDataCache()->alloc(uint32_t(payload.size()));
    record->setData(reinterpret_cast<const char*>(payload.data()), uint32_t(payload.size()), command);
    return record;
}

// Decodes as the dispatch does: the handler, then the record back to the cache.
bool decode(uint32_t command, const Bytes& payload) {
    qNetData* record = replyRecord(command, payload);
    const bool handled = _MsgEventHandler(record);
    qNetDataCache::shareNetDataCache()->free(record);
    return handled;
}

// Joins the whole list into one string, so one comparison covers number, order and fields of the
// users. A name sent with length zero is expected back as null, hence "4:<null>:5:6;".
std::string users() {
    std::string out;
    for (const sUser* user : CDataManage::getInstance()->getUsers())
        out += std::to_string(user->id) + ":" + text(user->name) + ":" + std::to_string(user->character) + ":" +
               std::to_string(user->level) + ";";
    return out;
}

class ReplyTest : public nettest::NetFixture {
protected:
    CDataManage* store() { return CDataManage::getInstance(); }
    nettest::SignalRecorder recorder;
};

struct ReplyCase {
    const char* name;
    uint32_t command;
    Bytes payload;
    std::function<std::string()> storeView;
    std::string expected;
};

TEST_F(ReplyTest, EachReplyLandsInTheStoreAndIsAnnounced) {
    const ReplyCase cases[] = {
        {"current user", 20000, concat({le32(9), lenString("kim"), le32(2), le32(31)}),
         [&] {
             const sUser* u = store()->getCurUser();
             return std::to_string(u->id) + text(u->name) + std::to_string(u->character) + std::to_string(u->level);
         },
         "9kim231"},
        {"user list", 20007,
         concat({le32(2), le32(1), lenString("ab"), le32(2), le32(3), le32(4), lenString(""), le32(5), le32(6)}),
         users, "1:ab:2:3;4:<null>:5:6;"},
        {"left messages", 20008, concat({le32(1), le32(70), lenString("x"), lenString("yy"), lenString("zzz")}),
         [&] {
             const sLeaveMsg* m = store()->getLeaveMsgs().at(0);
             return std::to_string(m->id) + text(m->text1) + text(m->text2) + text(m->text3);
         },
         "70xyyzzz"},
        {"system messages", 20009,
         concat({le32(1), le32(8), lenString("a"), lenString("b"), le32(uint32_t(-3)), le32(4), lenString("c")}),
         [&] {
             // value1 is sent as 0xFFFFFFFD and has to come back signed, so 8, a, b, -3, 4 and c
             // join to "8ab-34c".
             const sSysMsg* m = store()->getSysMsgs().at(0);
             return std::to_string(m->id) + text(m->text1) + text(m->text2) + std::to_string(m->value1) +
                    std::to_string(m->value2) + text(m->text3);
         },
         "8ab-34c"},
        {"result text", 20014, lenString("done"), [&] { return text(store()->getResultText()); }, "done"},
        {"result code 20001", 20001, le32(uint32_t(-7)), [&] { return std::to_string(store()->getResult()); }, "-7"},
        {"result code 20013", 20013, le32(12), [&] { return std::to_string(store()->getResult()); }, "12"},
    };
    for (const ReplyCase& c : cases) {
        recorder.events.clear();
        EXPECT_TRUE(decode(c.command, c.payload)) << c.name;
        EXPECT_EQ(c.storeView(), c.expected) << c.name;
        ASSERT_EQ(recorder.events.size(), 1u) << c.name;
        EXPECT_EQ(recorder.events[0].command, c.command) << c.name;
        // The event carries the store and not the record, so a listener reads the decoded values
        // from there.
        EXPECT_EQ(recorder.events[0].payload, store()) << c.name;
    }
    EXPECT_EQ(qNetDataCache::shareNetDataCache()->usedCount(), 0u);
}

// A count of zero is a valid reply that replaces the list. One user is stored first, so a reply
// that was merely ignored would leave size 1 and fail.
TEST_F(ReplyTest, EmptyUserListEmptiesTheStoreAndStillAnnounces) {
    ASSERT_TRUE(decode(20007, concat({le32(1), le32(1), lenString("a"), le32(1), le32(1)})));
    ASSERT_EQ(store()->getUsers().size(), 1u);
    recorder.events.clear();
    EXPECT_TRUE(decode(20007, le32(0)));
    EXPECT_TRUE(store()->getUsers().empty());
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].command, 20007u);
}

TEST_F(ReplyTest, IgnoredAndUnknownRepliesTouchNothing) {
    nettest::LogCapture log;
    // The replies below carry the value 1, so a command wrongly taken for a result would turn this
    // 5 into 1.
    store()->setResult(5);
    for (uint32_t command : {20005u, 19999u, 20015u, 7u}) {
        EXPECT_FALSE(decode(command, le32(1))) << command;
        EXPECT_TRUE(log.contains("cmd " + std::to_string(command) + " packet has droped")) << command;
    }
    EXPECT_EQ(store()->getResult(), 5);
    EXPECT_TRUE(recorder.events.empty());
}

// Replies a broken or hostile server might send: each is dropped whole, the store keeps what it had,
// nothing is announced and nothing is read outside the payload (ASan watches).
TEST_F(ReplyTest, MalformedRepliesAreDroppedWithoutTouchingTheStore) {
    // The numbers are picked against simple bounds checks: an offset of 4 plus 0xFFFFFFFF wraps to
    // 3 in 32 bits, which would pass as inside a four-byte payload, and a count of 0x80000000
    // turns negative as a signed int. The cases with one good record and a larger count fail
    // halfway, after a record could already be decoded.
    const std::pair<const char*, std::pair<uint32_t, Bytes>> cases[] = {
        {"empty result", {20001, {}}},
        {"short result", {20002, {1, 2, 3}}},
        {"text length past the end", {20014, concat({le32(10), Bytes{'a', 'b'}})}},
        {"text length 2^32-1", {20014, le32(0xFFFFFFFF)}},
        {"user name past the end", {20000, concat({le32(1), le32(5), Bytes{'a'}})}},
        {"count 2^31", {20007, le32(0x80000000)}},
        {"count 2^31-1 with one record", {20007, concat({le32(0x7FFFFFFF), le32(1), lenString("a"), le32(1), le32(1)})}},
        {"count 2 with one record", {20007, concat({le32(2), le32(1), lenString("a"), le32(1), le32(1)})}},
        {"second record cut short", {20008, concat({le32(2), le32(1), lenString("a"), lenString("b"), lenString("c"),
                                                    le32(2), lenString("d"), le32(9)})}},
        {"system message value missing", {20009, concat({le32(1), le32(1), lenString("a"), lenString("b"), le32(1)})}},
        {"count without body", {20009, {}}},
    };
    // Known values for three of the fields checked in the loop. The current user stays unset, so a
    // cut-off 20000 reply stored in part would show up as a non-null user.
    ASSERT_TRUE(decode(20007, concat({le32(1), le32(3), lenString("kept"), le32(1), le32(1)})));
    ASSERT_TRUE(decode(20014, lenString("kept")));
    ASSERT_TRUE(decode(20001, le32(77)));
    recorder.events.clear();
    for (const auto& [name, reply] : cases) {
        EXPECT_FALSE(decode(reply.first, reply.second)) << name;
        EXPECT_EQ(users(), "3:kept:1:1;") << name;
        EXPECT_EQ(text(store()->getResultText()), "kept") << name;
        EXPECT_EQ(store()->getResult(), 77) << name;
        EXPECT_EQ(store()->getCurUser(), nullptr) << name;
    }
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_EQ(qNetDataCache::shareNetDataCache()->usedCount(), 0u);
}

// The handler is a plain function without captures, so it reports through a global.
bool g_customSaw = false;
bool customHandler(uint32_t command, qOutBuffer& reply) {
    g_customSaw = command == 20001 && reply.GetInt() == 3;
    return true;
}

// A handler registered for a command replaces the built-in decoding: the reply carries 3, yet the
// stored result stays 1 and nothing is announced.
TEST_F(ReplyTest, RegisteredCommandHandlerTakesTheReplyInstead) {
    G_registerCmdEventHandler(20001, customHandler);
    EXPECT_EQ(__CmdEventHandlerFinder(20001), customHandler);
    store()->setResult(1);
    EXPECT_TRUE(decode(20001, le32(3)));
    EXPECT_TRUE(g_customSaw);
    EXPECT_EQ(store()->getResult(), 1);
    EXPECT_TRUE(recorder.events.empty());
    // Takes the handler out again, so that later 20001 replies reach the built-in decoding.
    G_unRegisterCmdEventHandler(20001);
    EXPECT_EQ(__CmdEventHandlerFinder(20001), nullptr);
}

TEST_F(ReplyTest, ClearingTheStoreResetsEveryField) {
    ASSERT_TRUE(decode(20000, concat({le32(1), lenString("a"), le32(1), le32(1)})));
    ASSERT_TRUE(decode(20009, concat({le32(1), le32(1), lenString("a"), lenString("b"), le32(1), le32(2),
                                      lenString("c")})));
    ASSERT_TRUE(decode(20014, lenString("t")));
    store()->clear();
    EXPECT_EQ(store()->getCurUser(), nullptr);
    EXPECT_TRUE(store()->getSysMsgs().empty());
    EXPECT_EQ(store()->getResultText(), nullptr);
    // -1 is the cleared value of the result, so it cannot be told from a reply that carried -1.
    EXPECT_EQ(store()->getResult(), -1);
}

// Ports run from 1 to 65535, with 0, 65536, -5 and trailing letters refused. A host is required,
// may be a bracketed IPv6 address, and may not hold a blank or a slash.
TEST(ServerSetting, AcceptsHostAndPortAndRefusesTheRest) {
    const std::pair<const char*, bool> cases[] = {
        {"127.0.0.1:22030", true}, {"localhost:1", true},   {"[::1]:65535", true},  {"game-1.example:80", true},
        {"127.0.0.1", false},      {":22030", false},       {"127.0.0.1:", false},  {"127.0.0.1:0", false},
        {"127.0.0.1:65536", false}, {"127.0.0.1:-5", false}, {"127.0.0.1:12ab", false},
        {"file:///etc/passwd:80", false}, {"a b:80", false}, {"host/path:80", false},
        {"[::1:80", false},
    };
    for (const auto& [address, accepted] : cases) {
        // Sets a known server before each address, so a refused one can be seen to leave host and
        // port as they were.
        KORNetwork::setServer("127.0.0.1:22030");
        EXPECT_EQ(KORNetwork::setServer(address), accepted) << address;
        if (!accepted) {
            EXPECT_EQ(KORNetwork::serverHost(), "127.0.0.1") << address;
            EXPECT_EQ(KORNetwork::serverPort(), 22030) << address;
        }
    }
    ASSERT_TRUE(KORNetwork::setServer("[::1]:9000"));
    EXPECT_EQ(KORNetwork::serverHost(), "[::1]");
    EXPECT_EQ(KORNetwork::serverPort(), 9000);
    // The setting is static and outlives the test, so the address used in the loop is put back.
    KORNetwork::setServer("127.0.0.1:22030");
}

}  // namespace
