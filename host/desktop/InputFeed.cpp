#include "InputFeed.h"

#include "ReplayWriter.h"
#include "engine/core/Stage.h"

namespace {

InputFeed* g_current = nullptr;

using Kind = engine::WindowInput::Kind;

}  // namespace

InputFeed::InputFeed() {
    g_current = this;
    // Steady frames allocate nothing: a frame rarely brings more than a few pieces of input.
    m_queue.reserve(64);
    m_sending.reserve(64);
}

InputFeed::~InputFeed() {
    if (g_current == this) g_current = nullptr;
}

InputFeed* InputFeed::current() { return g_current; }

void InputFeed::push(const engine::WindowInput& input) {
    if (m_replay) return;  // a replay is the only input while it plays
    m_queue.push_back(input);
}

void InputFeed::play(const std::vector<ReplayEvent>* events) {
    m_replay = events;
    m_next = 0;
    m_queue.clear();
}

bool InputFeed::hasReplayInputFor(long frame) const {
    return m_replay && m_next < m_replay->size() && (*m_replay)[m_next].frame <= frame;
}

void InputFeed::deliver(long frame) {
    if (m_replay) {
        while (hasReplayInputFor(frame)) {
            const engine::WindowInput input = (*m_replay)[m_next++].input;
            if (m_recorder) m_recorder->event({frame, input});
            send(input);
        }
        m_keys.refresh();
        return;
    }
    // Input pushed while this input is handled waits for the next frame.
    m_sending.swap(m_queue);
    for (const engine::WindowInput& input : m_sending) {
        if (m_recorder) m_recorder->event({frame, input});
        send(input);
    }
    m_sending.clear();
    m_keys.refresh();
}

void InputFeed::send(const engine::WindowInput& input) {
    engine::InputRouter& router = engine::Stage::instance().getInputRouter();
    const std::vector<engine::InputRouter::TouchPoint> points{{input.touchId, input.point}};
    switch (input.kind) {
    case Kind::TouchBegan: router.touchesBegan(points); break;
    case Kind::TouchMoved: router.touchesMoved(points); break;
    case Kind::TouchEnded: router.touchesEnded(points); break;
    case Kind::KeyPressed: {
        const bool gameKey = !m_keys.keyPressed(input.key);
        m_gameHolds[static_cast<int>(input.key)] = gameKey;
        if (gameKey) router.keyPressed(input.key);
        break;
    }
    case Kind::KeyReleased: {
        bool& gameHolds = m_gameHolds[static_cast<int>(input.key)];
        m_keys.keyReleased(input.key);
        // A key the controls used is theirs to the end: the game hears no release of it.
        if (gameHolds) router.keyReleased(input.key);
        gameHolds = false;
        break;
    }
    case Kind::Background:
        // As the window does when it loses the focus: no finger stays down in the background.
        router.cancelAllTouches();
        m_keys.forgetHeldKeys();
        if (onBackground) onBackground();
        break;
    case Kind::Foreground:
        if (onForeground) onForeground();
        m_keys.foreground();
        break;
    }
}
