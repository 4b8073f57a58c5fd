/*
 * Events are copied in at the back and out at the front, so no caller holds a reference into the
 * deque. A consumer reads with front(), then removes with pop().
 */
#pragma once
// A locked queue of 32-bit events.
#include <pthread.h>

#include <cstddef>
#include <cstdint>
#include <deque>

struct sEvent {
    uint32_t value = 0;
};

class qEventSystem {
public:
    static qEventSystem* m_sys;
    static qEventSystem* shareEventSystem();

    qEventSystem();
    qEventSystem(const qEventSystem&) = delete;
    qEventSystem& operator=(const qEventSystem&) = delete;
    ~qEventSystem();

    void push(sEvent event);
    bool front(sEvent& event);
    void pop();
    bool empty();
    size_t getEventCount();
    void clear();

private:
    std::deque<sEvent> m_events;
    pthread_mutex_t m_mutex;
};
