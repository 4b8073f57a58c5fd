/*
 * Drains packets queued by PushEvent() on a scheduler timer, handing each to qCallDecorderHander()
 * in the order they were queued. Starting stores the interval and registers the timer, while
 * ending clears the queue and removes the timer. A pause leaves the timer registered but makes
 * each tick return early, so packets pile up until dispatch resumes.
 */
#include "net/qEventDispatch.h"

#include "engine/core/Scheduler.h"
#include "engine/platform/Log.h"
#include "net/qDecorderHandler.h"
#include "net/qNetData.h"

qEventDispatch* qEventDispatch::m_pShareEventDispatch = nullptr;

namespace {
const char* const kDrainKey = "event_dispacth_";
}

qEventDispatch* qEventDispatch::shareEventDispatch() {
    // Made before any worker runs (the protocol client asks for it when connecting).
    // The worker asks for it too: the name is set once, inside the thread-safe initialisation.
    static qEventDispatch* dispatch = m_pShareEventDispatch = new qEventDispatch();
    return dispatch;
}

qEventDispatch::~qEventDispatch() { EndDispatch(); }

void qEventDispatch::schedule() {
    engine::Scheduler::shared().schedule(this, kDrainKey, [this](float) { event_dispacth_(); }, m_fInterval);
    m_bStarted = true;
}

void qEventDispatch::StartDispatch(float interval) {
    if (m_bStarted) return;
    m_fInterval = interval;
    schedule();
}

void qEventDispatch::RestartDispatch() {
    if (!m_bStarted) schedule();
}

void qEventDispatch::EndDispatch() {
    if (!m_bStarted) return;
    m_queue.Clear();
    engine::Scheduler::shared().unschedule(this, kDrainKey);
    m_bStarted = false;
}

void qEventDispatch::PushEvent(qNetData* packet) {
    if (packet) m_queue.Push(packet);
}

void qEventDispatch::event_dispacth_() {
    if (m_bPaused) {
        engine::log::write("Event Dispatcher is Pauseed!");
        return;
    }
    while (!m_queue.IsEmpty()) {
        auto* packet = static_cast<qNetData*>(m_queue.Front());
        // Popped before it is decoded: a handler that calls EndDispatch() then clears only the
        // packets behind this one, not the one in use.
        m_queue.Pop();
        qCallDecorderHander(packet);
    }
}
