/*
 * Checks the pieces that connect a network worker with the main thread: the packet queue, the
 * thread that runs a job, the locks and the slot signals. The worker tests launch a ScriptedJob
 * and look at the flags its run and finish leave behind. Where two threads share a queue or a
 * signal, order and counts show whether anything was lost or overlapped.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "NetFixture.h"
#include "net/qLock.h"
#include "net/qNetDataCache.h"
#include "net/qQueue.h"
#include "net/qSlotSignal.h"
#include "net/qThreadBase.h"

namespace {

TEST(PacketQueue, EmptyQueueAnswersNullAndPopChangesNothing) {
    qQueue queue;
    EXPECT_EQ(queue.Front(), nullptr);
    queue.Pop();
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(queue.GetSize(), 0u);
}

TEST(PacketQueue, KeepsOrderAcrossManyItems) {
    qQueue queue;
    std::vector<int> items(1000);
    for (int& item : items) queue.Push(&item);
    EXPECT_EQ(queue.GetSize(), items.size());
    for (int& item : items) {
        ASSERT_EQ(queue.Front(), &item);
        queue.Pop();
    }
    EXPECT_TRUE(queue.IsEmpty());
}

TEST(PacketQueue, ClearGivesThePacketsBackToTheCache) {
    qNetDataCache* cache = qNetDataCache::create(8);
    qQueue queue;
    for (int i = 0; i < 5; ++i) queue.Push(cache->alloc(32));
    EXPECT_EQ(cache->usedCount(), 5u);
    queue.Clear();
    EXPECT_TRUE(queue.IsEmpty());
    // Both counts must drop to zero: the records the cache has handed out and the memory in use in
    // the pool behind it.
    EXPECT_EQ(cache->usedCount(), 0u);
    EXPECT_EQ(cache->pool()->inUseSize(), 0u);
    cache->end();
}

// One producer and one consumer, as between the worker and the main thread.
TEST(PacketQueue, OneProducerOneConsumerSeeEveryItemInOrder) {
    qQueue queue;
    constexpr int kCount = 20000;
    std::vector<int> items(kCount);
    std::thread producer([&] {
        for (int& item : items) queue.Push(&item);
    });
    int next = 0;
    // If an item got lost the loop would spin for good; the deadline ends it, and the final count
    // check shows how many arrived.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (next < kCount && std::chrono::steady_clock::now() < deadline) {
        if (queue.IsEmpty()) {
            std::this_thread::yield();
            continue;
        }
        ASSERT_EQ(queue.Front(), &items[size_t(next)]);
        queue.Pop();
        ++next;
    }
    producer.join();
    EXPECT_EQ(next, kCount);
}

// A job whose prepare answer and run time are set by the test. The flags are atomic because the
// test thread reads what the worker writes.
class ScriptedJob : public Job {
public:
    bool ready = true;
    int pauseMs = 0;
    std::atomic<bool> ran{false};
    std::atomic<bool> finished{false};
    bool prepare() override { return ready; }
    void* run() override {
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
        ran = true;
        return nullptr;
    }
    // Copies ran, so finished becomes true only if run came before finish.
    void finish() override { finished = ran.load(); }
};

TEST(WorkerThread, WaitReturnsAtOnceWhenTheJobHasFinished) {
    ScriptedJob job;
    ThreadBase thread;
    thread.setJob(&job);
    ASSERT_TRUE(thread.launch());
    while (thread.isRuning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // A wait that blocked here would block for good; the deadline only keeps the run going.
    auto waited = std::async(std::launch::async, [&] { thread.waitThread(); });
    ASSERT_EQ(waited.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_TRUE(job.finished);
}

TEST(WorkerThread, WaitReturnsOnlyAfterTheJobFinished) {
    ScriptedJob job;
    // The pause keeps run busy while waitThread is entered, so a wait that came back early would
    // find ran still false.
    job.pauseMs = 100;
    ThreadBase thread;
    thread.setJob(&job);
    ASSERT_TRUE(thread.launch());
    thread.waitThread();
    EXPECT_TRUE(job.ran);
    EXPECT_TRUE(job.finished);
    EXPECT_FALSE(thread.isRuning());
}

TEST(WorkerThread, NoThreadWithoutAJobOrWhenPrepareFails) {
    nettest::LogCapture log;
    ThreadBase thread;
    EXPECT_FALSE(thread.launch());
    EXPECT_TRUE(log.contains(" Job is null"));
    ScriptedJob job;
    job.ready = false;
    thread.setJob(&job);
    EXPECT_FALSE(thread.launch());
    EXPECT_TRUE(log.contains("Job init failed"));
    EXPECT_FALSE(thread.isRuning());
    // No thread was started, so this wait has to return at once instead of waiting for an end that
    // will not come.
    thread.waitThread();
    EXPECT_FALSE(job.ran);
}

TEST(Locks, SemaphoreCountsAndMutexTryLockSeesTheHolder) {
    Signal semaphore(1);
    EXPECT_TRUE(semaphore.tryWait());
    EXPECT_FALSE(semaphore.tryLock());
    semaphore.post();
    semaphore.wait();
    EXPECT_FALSE(semaphore.tryWait());

    Mutex mutex;
    ASSERT_TRUE(mutex.lock());
    bool takenElsewhere = true;
    // Tried from a second thread, because a try by the holder itself would test re-entry and not
    // exclusion.
    std::thread other([&] {
        takenElsewhere = mutex.tryLock();
        if (takenElsewhere) mutex.unlock();
    });
    other.join();
    EXPECT_FALSE(takenElsewhere);
    EXPECT_TRUE(mutex.unlock());
    EXPECT_TRUE(mutex.tryLock());
    mutex.unlock();
}

// Tag 2 and command 7 are noted as 2007, so one number tells who was called and with what. calls
// must be set before the first event.
struct Listener : qslot::has_slots<> {
    std::vector<int>* calls = nullptr;
    int tag = 0;
    void onEvent(unsigned int command, void*) { calls->push_back(tag * 1000 + int(command)); }
};

TEST(SlotSignal, CallsSlotsInOrderOfConnectionAndForgetsDisconnectedOnes) {
    qslot::signal2<unsigned int, void*> signal;
    std::vector<int> calls;
    Listener first, second;
    first.calls = second.calls = &calls;
    first.tag = 1;
    second.tag = 2;
    // Connected against the order of declaration and tag, so 2007 before 1007 shows that the order
    // of connection decides.
    signal.connect(&second, &Listener::onEvent);
    signal.connect(&first, &Listener::onEvent);
    signal.emit(7, nullptr);
    EXPECT_EQ(calls, (std::vector<int>{2007, 1007}));
    signal.disconnect(&second);
    signal.emit(8, nullptr);
    EXPECT_EQ(calls, (std::vector<int>{2007, 1007, 1008}));
}

TEST(SlotSignal, DestroyedTargetIsDisconnectedFromEverySignal) {
    qslot::signal2<unsigned int, void*> a, b;
    std::vector<int> calls;
    {
        // Leaving this block destroys the target, whose has_slots base must take it out of both
        // signals; a slot left behind would be called on dead memory by the emits below.
        Listener gone;
        gone.calls = &calls;
        a.connect(&gone, &Listener::onEvent);
        b.connect(&gone, &Listener::onEvent);
        EXPECT_EQ(a.slot_count(), 1u);
    }
    EXPECT_EQ(a.slot_count(), 0u);
    EXPECT_EQ(b.slot_count(), 0u);
    a.emit(1, nullptr);
    b.emit(1, nullptr);
    EXPECT_TRUE(calls.empty());
    // A signal that goes first leaves its targets nothing to call back into.
    Listener survivor;
    // The reverse order: the signal dies first, and survivor's destructor must not reach back into
    // it afterwards.
    survivor.calls = &calls;
    { qslot::signal2<unsigned int, void*> shortLived; shortLived.connect(&survivor, &Listener::onEvent); }
}

struct Overlap : qslot::has_slots<> {
    std::atomic<int> inside{0};
    std::atomic<int> most{0};
    int total = 0;  // unguarded on purpose: the signal's lock is what protects it
    void onEvent(unsigned int, void*) {
        const int now = ++inside;
        if (now > most) most = now;
        ++total;
        // Stretches the call, so that overlapping emits would really meet inside it.
        std::this_thread::sleep_for(std::chrono::microseconds(50));
        --inside;
    }
};

TEST(SlotSignal, EmitsFromTwoThreadsNeverOverlap) {
    qslot::signal2<unsigned int, void*> signal;
    Overlap target;
    signal.connect(&target, &Overlap::onEvent);
    auto emitMany = [&] {
        for (int i = 0; i < 200; ++i) signal.emit(1, nullptr);
    };
    std::thread other(emitMany);
    emitMany();
    other.join();
    EXPECT_EQ(target.most.load(), 1);
    // Two threads times 200 emits; additions that overlapped could get lost and leave less than
    // 400.
    EXPECT_EQ(target.total, 400);
}

}  // namespace
