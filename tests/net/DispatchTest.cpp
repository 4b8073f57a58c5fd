/*
 * Checks how received packets reach their decoders. The dispatcher queues packets and drains them
 * on a scheduler interval; the registry gives each one to the decoder registered for its command,
 * or else to the background handler. The tests drive time by ticking the scheduler themselves, and
 * record calls in globals. They also watch the cache's used count, which must return to 0 once
 * packets are handled or dropped.
 */
#include <gtest/gtest.h>

#include <vector>

#include "NetFixture.h"
#include "engine/core/Scheduler.h"
#include "net/qDecorderHandler.h"
#include "net/qEventDispatch.h"
#include "net/qEventSystem.h"
#include "net/qGameClient.h"
#include "net/qNetData.h"
#include "net/qNetDataCache.h"

namespace {

// Globals, because the handlers are plain functions with no place for a context. SetUp clears them
// for each test.
std::vector<uint32_t> g_decoded;
std::vector<int> g_callbacks;
bool g_backgroundAnswer = true;

// Adds 1000000 so that the list shows which decoder ran: command 42 is recorded as 1000042 here
// and as 42 by the background handler.
bool ownDecoder(qNetData* packet) {
    g_decoded.push_back(packet->command + 1000000);
    return true;
}

bool backgroundDecoder(qNetData* packet) {
    g_decoded.push_back(packet->command);
    return g_backgroundAnswer;
}

// Receives the command of a packet that the background handler has accepted.
struct CallbackTarget {
    void onAccepted(int command) { g_callbacks.push_back(command); }
};

class DispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        cache = qNetDataCache::create(16);
        g_decoded.clear();
        g_callbacks.clear();
        g_backgroundAnswer = true;
        registry()->setBackgroundEventHandler(backgroundDecoder);
        registry()->setBackgroundEventCallBack(&CallbackTarget::onAccepted, &target);
    }
    void TearDown() override {
        // The dispatcher and the registry outlive the test, so its queue, pause state and handlers
        // must not carry over into the next one.
        dispatch()->EndDispatch();
        dispatch()->ResumeDispatch();
        registry()->setBackgroundEventHandler(_MsgEventHandler);
        // The callback points at a member of this fixture and has to be cleared before the fixture
        // is destroyed. Command 42 is then removed in a loop because registrations are counted.
        registry()->setBackgroundEventCallBack<CallbackTarget>(nullptr, nullptr);
        while (registry()->hasDecorder(42)) qUnRegisterDecorderHander(42);
    }
    static qDecorderHandler* registry() { return qDecorderHandler::shareDecorderHandler(); }
    static qEventDispatch* dispatch() { return qEventDispatch::shareEventDispatch(); }
    // Takes a record out of the cache. The tests never return it themselves; the dispatcher or the
    // registry has to.
    qNetData* packet(uint32_t command) {
        qNetData* record = cache->alloc(4);
        record->command = command;
        record->length = 4;
        return record;
    }
    qNetDataCache* cache = nullptr;
    CallbackTarget target;
};

TEST_F(DispatchTest, PausedDrainsOnlyLogAndResumedDrainHandlesAllInOrder) {
    nettest::LogCapture log;
    dispatch()->StartDispatch(0.1f);
    dispatch()->PauseDispatch();
    for (uint32_t command : {5u, 6u, 7u}) dispatch()->PushEvent(packet(command));
    // Longer than the interval of 0.1, so only the pause can be holding the packets back.
    engine::Scheduler::shared().tick(0.15f);
    EXPECT_TRUE(log.contains("Event Dispatcher is Pauseed!"));
    EXPECT_TRUE(g_decoded.empty());
    EXPECT_EQ(dispatch()->pendingCount(), 3u);
    dispatch()->ResumeDispatch();
    engine::Scheduler::shared().tick(0.15f);
    EXPECT_EQ(g_decoded, (std::vector<uint32_t>{5, 6, 7}));
    EXPECT_EQ(g_callbacks, (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(cache->usedCount(), 0u);
}

TEST_F(DispatchTest, DrainWaitsForItsInterval) {
    dispatch()->StartDispatch(0.1f);
    dispatch()->PushEvent(packet(9));
    // 0.05 is below the interval; the next tick brings the sum to 0.11, and the drain runs.
    engine::Scheduler::shared().tick(0.05f);
    EXPECT_TRUE(g_decoded.empty());
    engine::Scheduler::shared().tick(0.06f);
    EXPECT_EQ(g_decoded, (std::vector<uint32_t>{9}));
}

TEST_F(DispatchTest, OwnDecoderWinsAndSurvivesUntilItsLastRemoval) {
    EXPECT_TRUE(qRegisterDecorderHander(42, ownDecoder));
    // The second registration raises a count, so one removal leaves the decoder in place and the
    // second takes it away. The two refused calls below must not add to it.
    EXPECT_TRUE(qRegisterDecorderHander(42, ownDecoder));
    EXPECT_FALSE(qRegisterDecorderHander(42, nullptr));
    EXPECT_FALSE(qRegisterDecorderHander(42, ownDecoder, nullptr));
    qCallDecorderHander(packet(42));
    EXPECT_EQ(g_decoded, (std::vector<uint32_t>{1000042}));
    // A packet taken by its own decoder does not reach the background callback.
    EXPECT_TRUE(g_callbacks.empty());
    qUnRegisterDecorderHander(42);
    qCallDecorderHander(packet(42));
    EXPECT_EQ(g_decoded.back(), 1000042u);
    qUnRegisterDecorderHander(42);
    qCallDecorderHander(packet(42));
    EXPECT_EQ(g_decoded.back(), 42u);  // the background handler now
    qUnRegisterDecorderHander(42);     // more removals than registrations change nothing
    // If the extra removal had pushed the count below zero, this pair would not end with the
    // decoder gone.
    EXPECT_TRUE(qRegisterDecorderHander(42, ownDecoder));
    qUnRegisterDecorderHander(42);
    EXPECT_FALSE(registry()->hasDecorder(42));
    EXPECT_EQ(cache->usedCount(), 0u);
}

TEST_F(DispatchTest, RegisteringWithoutReplaceRemovesTheExistingDecoder) {
    EXPECT_TRUE(registry()->registerDecorderHandler(42, ownDecoder, false));
    // Without replace, the second call fails and also drops the decoder that the first one stored.
    EXPECT_FALSE(registry()->registerDecorderHandler(42, ownDecoder, false));
    EXPECT_FALSE(registry()->hasDecorder(42));
}

TEST_F(DispatchTest, RefusedPacketIsLoggedAndNotCalledBack) {
    nettest::LogCapture log;
    g_backgroundAnswer = false;
    // No decoder is registered for 0x2A, so the background handler gets the packet and answers
    // false. The record must still go back to the cache.
    EXPECT_FALSE(qCallDecorderHander(packet(0x2A)));
    EXPECT_TRUE(log.contains("drop data [cmd 0x2a]!"));
    EXPECT_TRUE(g_callbacks.empty());
    EXPECT_EQ(cache->usedCount(), 0u);
}

TEST_F(DispatchTest, EndWithPacketsWaitingGivesThemBackAndStopsDraining) {
    dispatch()->StartDispatch(0.1f);
    for (uint32_t command : {1u, 2u}) dispatch()->PushEvent(packet(command));
    dispatch()->EndDispatch();
    EXPECT_EQ(cache->usedCount(), 0u);
    EXPECT_EQ(dispatch()->pendingCount(), 0u);
    EXPECT_FALSE(engine::Scheduler::shared().isScheduled(dispatch(), "event_dispacth_"));
    // A push after the end is still queued, but nothing drains it until the restart, which keeps
    // packet 3 and handles it.
    dispatch()->PushEvent(packet(3));
    engine::Scheduler::shared().tick(0.2f);
    EXPECT_TRUE(g_decoded.empty());
    dispatch()->RestartDispatch();
    engine::Scheduler::shared().tick(0.2f);
    EXPECT_EQ(g_decoded, (std::vector<uint32_t>{3}));
}

TEST(EventSystem, QueuesValuesFirstInFirstOut) {
    qEventSystem* events = qEventSystem::shareEventSystem();
    // The queue is shared, so anything left in it is removed first.
    events->clear();
    sEvent out;
    EXPECT_FALSE(events->front(out));
    events->push({3});
    events->push({4});
    EXPECT_EQ(events->getEventCount(), 2u);
    ASSERT_TRUE(events->front(out));
    EXPECT_EQ(out.value, 3u);
    // Reading the front does not remove it; without the pop, 3 would be read again.
    events->pop();
    ASSERT_TRUE(events->front(out));
    EXPECT_EQ(out.value, 4u);
    events->clear();
    EXPECT_TRUE(events->empty());
}

}  // namespace
