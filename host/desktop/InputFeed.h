#pragma once
// The one way input reaches the game. The window's touches and keys, its trips to the background
// and back, and the built-in player's synthetic touches are all pushed here; they reach the game
// together at one point of each frame (before the frame is stepped), where a recording writes them
// down with their frame. While a replay plays, live input is dropped and the recorded input of
// each frame is delivered at that same point instead, so the replay is frame-exact.
#include <cstddef>
#include <functional>
#include <vector>

#include "KeyControls.h"
#include "Replay.h"

class ReplayWriter;

class InputFeed {
public:
    InputFeed();
    ~InputFeed();
    InputFeed(const InputFeed&) = delete;
    InputFeed& operator=(const InputFeed&) = delete;

    // The host's feed while one exists (the built-in player pushes its touches here), else null.
    static InputFeed* current();

    // Queues input for the next delivery. Touch points are world points (the stage's design space).
    void push(const engine::WindowInput& input);
    // Everything queued (or, replaying, recorded for `frame`) goes to the game, in order, and into
    // the recording; `frame` is the number of frames stepped so far.
    void deliver(long frame);

    void setRecorder(ReplayWriter* writer) { m_recorder = writer; }
    // Plays these events from now on instead of live input; they must outlive the feed's use.
    void play(const std::vector<ReplayEvent>* events);
    bool isReplaying() const { return m_replay != nullptr; }
    // Recorded input left for this frame (a replay waits on it while the game is stopped).
    bool hasReplayInputFor(long frame) const;

    // The keyboard's and gamepad's named keys become presses of the on-screen buttons here.
    KeyControls& keyControls() { return m_keys; }

    // The application's lifecycle calls.
    std::function<void()> onBackground;
    std::function<void()> onForeground;

private:
    void send(const engine::WindowInput& input);

    std::vector<engine::WindowInput> m_queue;
    std::vector<engine::WindowInput> m_sending;
    ReplayWriter* m_recorder = nullptr;
    const std::vector<ReplayEvent>* m_replay = nullptr;
    size_t m_next = 0;
    KeyControls m_keys;
    // Keys whose press went to the game's own listeners: their release goes there too.
    bool m_gameHolds[static_cast<int>(engine::Key::Mute) + 1] = {};
};
