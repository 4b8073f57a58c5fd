#pragma once
// Per-frame and interval callbacks, keyed by (target, key). Targets are any object address; nodes use
// themselves. Callbacks may schedule and unschedule (themselves included) while the scheduler runs.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr int kRepeatForever = -1;

    // The scheduler the director advances once per frame on the main thread.
    static Scheduler& shared();

    // Runs `callback` every frame, lower priority first (ties: order of scheduling).
    void scheduleUpdate(const void* target, Callback callback, int priority = 0, bool paused = false);
    void unscheduleUpdate(const void* target);
    bool isUpdateScheduled(const void* target) const;

    // Runs `callback` after `delay` seconds (or after `interval` when delay is 0), then every
    // `interval` seconds (0 = every frame), `repeat` more times (kRepeatForever = until unscheduled).
    // Scheduling an existing (target, key) replaces its timing and keeps it running.
    void schedule(const void* target, const std::string& key, Callback callback, float interval,
                  int repeat = kRepeatForever, float delay = 0, bool paused = false);
    void scheduleOnce(const void* target, const std::string& key, Callback callback, float delay);
    void unschedule(const void* target, const std::string& key);
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();
    bool isScheduled(const void* target, const std::string& key) const;

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Multiplies every dt handed to callbacks.
    void setTimeScale(float scale) { m_timeScale = scale; }
    float getTimeScale() const { return m_timeScale; }

    // Advances all callbacks by dt seconds (called once per frame by the director).
    void tick(float dt);

private:
    // Shared, so a call holds its callback with a count instead of a heap copy every frame: a
    // callback that replaces or removes itself stays whole until it returns.
    using SharedCallback = std::shared_ptr<const Callback>;
    struct Timer {
        const void* target;
        std::string key;
        SharedCallback callback;
        double interval;
        double delay;
        int repeatsLeft;  // after the first call; kRepeatForever = endless
        bool forever;
        double elapsed = 0;
        bool firstCallDone = false;
        bool removed = false;
    };
    struct Updater {
        const void* target;
        SharedCallback callback;
        int priority;
        uint64_t order;
        bool removed = false;
    };

    Timer* findTimer(const void* target, const std::string& key) const;
    bool paused(const void* target) const;
    void compact();

    std::vector<std::unique_ptr<Timer>> m_timers;
    std::vector<std::unique_ptr<Updater>> m_updaters;
    // Sorted; a vector keeps its room, so the nodes that leave and enter the stage every frame
    // (numbers, sparks) pause and resume without allocating.
    std::vector<const void*> m_pausedTargets;
    uint64_t m_nextOrder = 0;
    float m_timeScale = 1;
    bool m_ticking = false;
    bool m_updatersDirty = false;
};

}  // namespace engine
