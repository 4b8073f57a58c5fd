#pragma once
// Carries received packets from the network worker to the main thread: the worker pushes, a timer
// of the engine's scheduler drains them into the decoder registry in arrival order.
#include "engine/core/RefCounted.h"
#include "net/qQueue.h"
#include "net/qSlotSignal.h"

struct qNetData;

class qEventDispatch : public engine::RefCounted, public qslot::has_slots<> {
public:
    static qEventDispatch* shareEventDispatch();
    static qEventDispatch* m_pShareEventDispatch;

    void StartDispatch(float interval);
    void RestartDispatch();
    void PauseDispatch() { m_bPaused = true; }
    void ResumeDispatch() { m_bPaused = false; }
    // Gives every waiting packet back to the packet cache and stops the timer.
    void EndDispatch();
    // Any thread.
    void PushEvent(qNetData* packet);

    bool isStarted() const { return m_bStarted; }
    bool isPaused() const { return m_bPaused; }
    size_t pendingCount() { return m_queue.GetSize(); }
    // One drain (the timer's work).
    void event_dispacth_();

private:
    qEventDispatch() = default;
    ~qEventDispatch() override;
    void schedule();

    qQueue m_queue;
    bool m_bPaused = false;
    bool m_bStarted = false;
    float m_fInterval = 0.1f;
};
