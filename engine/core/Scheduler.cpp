/*
 * Runs per-frame updaters and keyed timers for targets identified only by address. tick() scales
 * the time, calls the updaters with lower priority values first, then the timers, skipping entries
 * whose target is paused. Removal only sets a flag while a tick is running, and compact() erases
 * the flagged entries at its end; outside a tick they go at once. Pausing is kept per target in a
 * sorted list, so it covers the target's updater and its timers together.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <functional>

namespace engine {
namespace {
// Fixed frames of 1/60 s must land exactly on intervals such as 0.1 s or 1.5 s.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Scheduler& Scheduler::shared() {
    static Scheduler scheduler;
    return scheduler;
}

void Scheduler::scheduleUpdate(const void* target, Callback callback, int priority, bool pausedNow) {
    // A target has at most one live updater; scheduling again replaces it with one that gets a new
    // place among equal priorities.
    unscheduleUpdate(target);
    m_updaters.push_back(std::make_unique<Updater>(
        Updater{target, std::make_shared<const Callback>(std::move(callback)), priority, m_nextOrder++}));
    m_updatersDirty = true;
    if (pausedNow) pauseTarget(target);
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (auto& updater : m_updaters)
        if (updater->target == target) updater->removed = true;
    if (!m_ticking) compact();
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    for (const auto& updater : m_updaters)
        if (!updater->removed && updater->target == target) return true;
    return false;
}

void Scheduler::schedule(const void* target, const std::string& key, Callback callback, float interval,
                         int repeat, float delay, bool pausedNow) {
    // A live timer with this key is changed in place: elapsed and firstCallDone stay, so the time
    // already waited still counts, a new delay matters only before the first call, and pausedNow
    // isn't applied.
    if (Timer* timer = findTimer(target, key)) {
        timer->callback = std::make_shared<const Callback>(std::move(callback));
        timer->interval = interval;
        timer->delay = delay;
        timer->repeatsLeft = repeat;
        timer->forever = repeat == kRepeatForever;
        return;
    }
    m_timers.push_back(std::make_unique<Timer>(Timer{target, key, std::make_shared<const Callback>(std::move(callback)),
                                                     interval, delay, repeat, repeat == kRepeatForever}));
    if (pausedNow) pauseTarget(target);
}

void Scheduler::scheduleOnce(const void* target, const std::string& key, Callback callback, float delay) {
    schedule(target, key, std::move(callback), 0, 0, delay);
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    if (Timer* timer = findTimer(target, key)) timer->removed = true;
    if (!m_ticking) compact();
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto& timer : m_timers)
        if (timer->target == target) timer->removed = true;
    for (auto& updater : m_updaters)
        if (updater->target == target) updater->removed = true;
    // Drops the pause mark too, so a later object at the same address doesn't start out paused.
    resumeTarget(target);
    if (!m_ticking) compact();
}

void Scheduler::unscheduleAll() {
    for (auto& timer : m_timers) timer->removed = true;
    for (auto& updater : m_updaters) updater->removed = true;
    m_pausedTargets.clear();
    if (!m_ticking) compact();
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    return findTimer(target, key) != nullptr;
}

void Scheduler::pauseTarget(const void* target) {
    // Inserting at the sorted position keeps the list free of duplicates and fit for binary
    // search.
    const auto at = std::lower_bound(m_pausedTargets.begin(), m_pausedTargets.end(), target, std::less<>());
    if (at == m_pausedTargets.end() || *at != target) m_pausedTargets.insert(at, target);
}

void Scheduler::resumeTarget(const void* target) {
    const auto at = std::lower_bound(m_pausedTargets.begin(), m_pausedTargets.end(), target, std::less<>());
    if (at != m_pausedTargets.end() && *at == target) m_pausedTargets.erase(at);
}

bool Scheduler::isTargetPaused(const void* target) const { return paused(target); }

bool Scheduler::paused(const void* target) const {
    return std::binary_search(m_pausedTargets.begin(), m_pausedTargets.end(), target, std::less<>());
}

Scheduler::Timer* Scheduler::findTimer(const void* target, const std::string& key) const {
    for (const auto& timer : m_timers)
        if (!timer->removed && timer->target == target && timer->key == key) return timer.get();
    return nullptr;
}

void Scheduler::compact() {
    std::erase_if(m_timers, [](const auto& timer) { return timer->removed; });
    std::erase_if(m_updaters, [](const auto& updater) { return updater->removed; });
}

void Scheduler::tick(float rawDt) {
    const float dt = rawDt * m_timeScale;
    m_ticking = true;

    if (m_updatersDirty) {
        std::stable_sort(m_updaters.begin(), m_updaters.end(), [](const auto& a, const auto& b) {
            return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
        });
        m_updatersDirty = false;
    }
    // Index loops: callbacks may append new entries, which start on the next frame.
    const size_t updaterCount = m_updaters.size();
    for (size_t i = 0; i < updaterCount; ++i) {
        // Entries are held by pointer, so this one stays valid when a callback appends and the
        // vector grows.
        Updater* updater = m_updaters[i].get();
        if (updater->removed || paused(updater->target)) continue;
        const SharedCallback callback = updater->callback;
        (*callback)(dt);
    }

    const size_t timerCount = m_timers.size();
    for (size_t i = 0; i < timerCount; ++i) {
        Timer* timer = m_timers[i].get();
        if (timer->removed || paused(timer->target)) continue;
        timer->elapsed += dt;
        // A long frame is caught up with: interval 0.1 and 0.25 s elapsed give two calls of 0.1
        // and leave 0.05. Testing removed each round ends this when a callback unschedules its own
        // timer.
        while (!timer->removed) {
            const double due = timer->firstCallDone ? timer->interval
                                                    : (timer->delay > 0 ? timer->delay : timer->interval);
            if (timer->elapsed + kTimeEpsilon < due) break;
            // An every-frame timer fires once per frame with the frame's time.
            const float callDt = due > 0 ? static_cast<float>(due) : static_cast<float>(timer->elapsed);
            timer->elapsed = due > 0 ? timer->elapsed - due : 0;
            // The first call isn't counted as a repeat: repeat 2 goes 2, 1, 0 over three calls and
            // the timer is then removed.
            if (timer->firstCallDone && !timer->forever) --timer->repeatsLeft;
            timer->firstCallDone = true;
            // Flagged before the call, so the callback can schedule the same key again as a new
            // timer; findTimer() skips removed entries.
            if (!timer->forever && timer->repeatsLeft <= 0) timer->removed = true;
            // The callback may reschedule its own key, which replaces timer->callback; this copy
            // keeps the running function alive.
            const SharedCallback callback = timer->callback;
            (*callback)(callDt);
            // Every-frame timers run once per frame, also in the frame their first delay ends.
            if (due <= 0 || timer->interval <= 0) break;
        }
    }

    m_ticking = false;
    compact();
}

}  // namespace engine
