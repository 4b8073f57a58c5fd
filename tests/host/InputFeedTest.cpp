// The one way input reaches the game: the window's events and the built-in player's taps wait in
// the feed for the frame's input point, are recorded there, and a replay puts its own in their place.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Harness.h"
#include "InputFeed.h"
#include "ReplayReader.h"
#include "ReplayWriter.h"
#include "RunProgram.h"
#include "TempFolder.h"
#include "engine/core/InputListeners.h"
#include "engine/core/Scene.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class InputFeedTest : public ::testing::Test {
protected:
    // Listens for touches and keys on a running scene and for the feed's two app callbacks. They
    // all append to heard, so one list shows both what reached the game and in which order.
    void SetUp() override {
        Scene* scene = Scene::create();
        h.runScene(scene);
        auto* touches = SingleTouchListener::create();
        touches->onTouchBegan = [this](Touch* t) {
            heard.push_back("began " + std::to_string(t->getId()));
            return true;
        };
        touches->onTouchEnded = [this](Touch* t) { heard.push_back("ended " + std::to_string(t->getId())); };
        auto* keys = KeyListener::create();
        keys->onKeyPressed = [this](Key key) { heard.push_back(key == Key::Back ? "back" : "key"); };
        h.stage().getInputRouter().addListener(touches, scene);
        h.stage().getInputRouter().addListener(keys, scene);
        feed.onBackground = [this] { heard.push_back("background"); };
        feed.onForeground = [this] { heard.push_back("foreground"); };
    }

    // Builds touch input as it looks after the window has handled it, for tests that push straight
    // into the feed. The key plays no part in a touch and is set to Other.
    static WindowInput touch(WindowInput::Kind kind, int id, Vec2 at) { return {kind, id, at, Key::Other}; }

    std::vector<std::string> heard;
    qmtest::Harness h;
    InputFeed feed;
};

}  // namespace

TEST_F(InputFeedTest, WindowInputWaitsForTheFramesInputPointAndIsRecorded) {
    TempFolder temp("qm-input-feed");
    const fs::path dir = temp.path();
    const std::string path = (dir / "r.replay").string();
    ReplayWriter writer;
    std::string error;
    Replay start;
    start.width = 900;
    start.height = 480;
    ASSERT_TRUE(writer.open(path, start, error)) << error;
    feed.setRecorder(&writer);
    EXPECT_EQ(InputFeed::current(), &feed);

    SdlGlWindow window;  // not opened: it only turns SDL events into input
    // Joins the real path: SDL event, window, feed. The window's callback only queues the input,
    // and nothing is heard until deliver runs.
    window.onInput = [this](const WindowInput& input) { feed.push(input); };
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 30;
    press.button.y = 40;
    window.handleEvent(press);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    window.handleEvent(key);
    EXPECT_TRUE(heard.empty()) << "input reached the game before the frame's input point";

    // Delivers both waiting inputs, the press and the key, and stamps them with frame 7, the
    // number passed here. What is pushed from now on waits for frame 9.
    feed.deliver(7);
    // The built-in player's taps go the same way.
    feed.push(touch(WindowInput::Kind::TouchEnded, 0, {30, 440}));
    feed.push({WindowInput::Kind::Background, 0, {}, Key::Other});
    feed.deliver(9);
    EXPECT_EQ(heard, (std::vector<std::string>{"began 0", "back", "ended 0", "background"}));
    // The file is read back while the writer is still alive, so this call, not the destructor, has
    // to complete it.
    writer.end(10);

    Replay read;
    ASSERT_TRUE(ReplayReader::load(path, read, error)) << error;
    ASSERT_EQ(read.events.size(), 4u);
    EXPECT_EQ(read.events[0].frame, 7);
    EXPECT_EQ(read.events[0].input.kind, WindowInput::Kind::TouchBegan);
    EXPECT_EQ(read.events[0].input.point.x, 30);
    // The recorded point is in world coordinates, not window ones: the press at window y 40 is
    // stored as windowToWorld gives it.
    EXPECT_EQ(read.events[0].input.point.y, h.stage().windowToWorld({30, 40}).y);
    // Escape on the keyboard arrives, and is recorded, as Key::Back.
    EXPECT_EQ(read.events[1].input.key, Key::Back);
    EXPECT_EQ(read.events[3].frame, 9);
    EXPECT_EQ(read.events[3].input.kind, WindowInput::Kind::Background);
}

TEST_F(InputFeedTest, AReplayDeliversItsInputAtItsFramesAndDropsLiveInput) {
    const std::vector<ReplayEvent> events = {
        {2, touch(WindowInput::Kind::TouchBegan, 1, {100, 100})},
        {2, touch(WindowInput::Kind::TouchEnded, 1, {100, 100})},
        {5, {WindowInput::Kind::Foreground, 0, {}, Key::Other}},
    };
    feed.play(&events);
    // Pushed while a replay plays, so it has to vanish. The exact list expected after frame 2
    // proves it: there is no "began 0" in it.
    feed.push(touch(WindowInput::Kind::TouchBegan, 0, {10, 10}));  // a mouse in the window
    feed.deliver(0);
    feed.deliver(1);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(feed.hasReplayInputFor(2));
    // Both events of frame 2 come out in this one call, in the order of the list.
    feed.deliver(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"began 1", "ended 1"}));
    // The next event is for frame 5, so frame 4 has nothing even though the replay is not over. At
    // frame 100 the list is used up and the answer is false again.
    EXPECT_FALSE(feed.hasReplayInputFor(4));
    feed.deliver(5);
    EXPECT_EQ(heard.back(), "foreground");
    EXPECT_FALSE(feed.hasReplayInputFor(100));
}
