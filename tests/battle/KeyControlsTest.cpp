// Keyboard and gamepad play through the host's input feed: SDL events become named keys, and the
// keys press the battle's buttons as a finger would. The gamepad is SDL's virtual joystick.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputFeed.h"
#include "SceneGameFixture.h"
#include "battle/KORPlayer.h"
#include "battle/KORShieldButton.h"
#include "common/KORLayout.h"
#include "engine/ui/ListView.h"
#include "engine/window/SdlGlWindow.h"
#include "menus/KORSceneEquip.h"
#include "menus/KORSceneMain.h"
#include "profile/ZDEncrypt.h"
#include "shell/ZDMute.h"

using engine::Key;
using engine::WindowInput;

namespace {

class KeyControlsTest : public SceneGameTest {
protected:
    KeyControlsTest() {
        window.onInput = [this](const WindowInput& input) { feed.push(input); };
        feed.onBackground = [] { engine::Stage::instance().stopAnimation(); };
        feed.onForeground = [] { engine::Stage::instance().startAnimation(); };
    }

    // One frame as the desktop host runs it: the window's events, the input point, the step.
    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            window.pumpEvents();
            feed.deliver(m_frame++);
            h.step();
        }
    }
    void key(Key pressed, int holdFrames = 2) {
        feed.push({WindowInput::Kind::KeyPressed, 0, {}, pressed});
        frame(holdFrames);
        feed.push({WindowInput::Kind::KeyReleased, 0, {}, pressed});
        frame();
    }
    static WindowInput lifecycle(WindowInput::Kind kind) {
        WindowInput input;
        input.kind = kind;
        return input;
    }
    bool paused() const { return h.findByTag(kor_layout::kPauseTag) != nullptr; }

    engine::SdlGlWindow window;  // not opened: it only turns SDL events into input
    InputFeed feed;
    long m_frame = 0;
};

// Keeps a virtual gamepad plugged in for one test.
class VirtualGamepad {
public:
    VirtualGamepad() {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        if (index >= 0) m_stick = SDL_JoystickOpen(index);
        m_index = index;
    }
    ~VirtualGamepad() {
        if (m_stick) SDL_JoystickClose(m_stick);
        if (m_index >= 0) SDL_JoystickDetachVirtual(m_index);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    bool ok() const { return m_stick != nullptr; }
    void button(SDL_GameControllerButton button, bool down) { SDL_JoystickSetVirtualButton(m_stick, button, down); }
    void axis(SDL_GameControllerAxis axis, int16_t value) { SDL_JoystickSetVirtualAxis(m_stick, axis, value); }

private:
    SDL_Joystick* m_stick = nullptr;
    int m_index = -1;
};

}  // namespace

TEST(KeyMap, WindowKeysAndGamepadButtonsBecomeNamedKeys) {
    engine::SdlGlWindow window;
    std::vector<Key> heard;
    window.onInput = [&heard](const WindowInput& input) {
        if (input.kind == WindowInput::Kind::KeyPressed) heard.push_back(input.key);
    };
    const struct {
        SDL_Keycode code;
        Key key;
    } keys[] = {{SDLK_SPACE, Key::Fire},    {SDLK_j, Key::Fire},       {SDLK_LSHIFT, Key::Shield},
                {SDLK_k, Key::Shield},      {SDLK_1, Key::Tool1},      {SDLK_4, Key::Tool4},
                {SDLK_p, Key::Pause},       {SDLK_ESCAPE, Key::Back},  {SDLK_BACKSPACE, Key::Back},
                {SDLK_RETURN, Key::Confirm}, {SDLK_LEFT, Key::Left},   {SDLK_DOWN, Key::Down},
                {SDLK_m, Key::Mute},        {SDLK_q, Key::Other}};
    std::vector<Key> expected;
    for (const auto& entry : keys) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = entry.code;
        window.handleEvent(event);
        expected.push_back(entry.key);
    }
    // Alt+Enter is the window's own (full screen), never the game's confirm.
    SDL_Event altEnter{};
    altEnter.type = SDL_KEYDOWN;
    altEnter.key.keysym.sym = SDLK_RETURN;
    altEnter.key.keysym.mod = KMOD_LALT;
    window.handleEvent(altEnter);
    // A trigger presses past its line once, and lets go only well below it.
    SDL_Event trigger{};
    trigger.type = SDL_CONTROLLERAXISMOTION;
    trigger.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    for (int16_t value : {20000, 30000, 12000, 20000, 0, 32767}) {
        trigger.caxis.value = value;
        window.handleEvent(trigger);
    }
    expected.push_back(Key::Fire);
    expected.push_back(Key::Fire);
    EXPECT_EQ(heard, expected);
}

TEST_F(KeyControlsTest, AGamepadAloneWinsTheFirstFloor) {
    VirtualGamepad pad;
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    KORSceneGame* scene = startScene();
    ASSERT_NE(scene, nullptr);
    frame();  // the window hears the pad plugged in
    ZDEncrypt::getInstance()->setToolCountById(0, 3);

    // X uses the small heal; B raises the shield while it is held.
    pad.button(SDL_CONTROLLER_BUTTON_X, true);
    frame(2);
    pad.button(SDL_CONTROLLER_BUTTON_X, false);
    frame();
    EXPECT_EQ(ZDEncrypt::getInstance()->getToolCountById(0), 2);

    // Fire with A and the right trigger in turn, the shield up now and then, until the floor ends.
    long presses = 0;
    while (!scene->isDecided() && presses < 600) {
        const bool trigger = presses % 2 == 1;
        if (trigger) pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
        else pad.button(SDL_CONTROLLER_BUTTON_A, true);
        frame(2);
        if (trigger) pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
        else pad.button(SDL_CONTROLLER_BUTTON_A, false);
        frame(6);
        if (++presses % 12 == 0) {
            pad.button(SDL_CONTROLLER_BUTTON_B, true);
            frame(20);
            pad.button(SDL_CONTROLLER_BUTTON_B, false);
        }
    }
    ASSERT_TRUE(scene->isDecided());
    EXPECT_FALSE(scene->getPlayer()->getIsDead());
    EXPECT_FALSE(paused());
    // The won floor is saved once the banner has played.
    frame(300);
    EXPECT_EQ(ZDEncrypt::getInstance()->getCurChapterLvl(), 1);
}

TEST_F(KeyControlsTest, TheGamepadPausesAndGoesBack) {
    VirtualGamepad pad;
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    ASSERT_NE(startScene(), nullptr);
    frame(30);
    for (const SDL_GameControllerButton button : {SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_BACK}) {
        pad.button(button, true);
        frame();
        pad.button(button, false);
        frame();
        EXPECT_EQ(paused(), button == SDL_CONTROLLER_BUTTON_START) << "after button " << button;
    }
}

TEST_F(KeyControlsTest, ABattleBackFromTheBackgroundWaitsPaused) {
    KORSceneGame* scene = startScene();
    ASSERT_NE(scene, nullptr);
    frame(60);
    feed.push(lifecycle(WindowInput::Kind::Background));
    frame();
    EXPECT_FALSE(paused());
    feed.push(lifecycle(WindowInput::Kind::Foreground));
    frame();
    ASSERT_TRUE(paused());
    const float elapsed = scene->getElapsed();
    frame(120);
    EXPECT_TRUE(paused());
    EXPECT_EQ(scene->getElapsed(), elapsed) << "the fight went on behind the pause screen";
    // The player resumes when ready.
    key(Key::Pause);
    EXPECT_FALSE(paused());
    frame(30);
    EXPECT_GT(scene->getElapsed(), elapsed);
}

TEST_F(KeyControlsTest, KeysPressTheBattlesButtons) {
    KORSceneGame* scene = startScene();
    ASSERT_NE(scene, nullptr);
    frame(60);
    // Held keys hold their button.
    feed.push({WindowInput::Kind::KeyPressed, 0, {}, Key::Shield});
    frame(3);
    EXPECT_TRUE(scene->getShieldButton()->isSelected());
    feed.push({WindowInput::Kind::KeyReleased, 0, {}, Key::Shield});
    frame();
    EXPECT_FALSE(scene->getShieldButton()->isSelected());
    // Confirm means nothing in a fight; back pauses it and closes the pause again.
    key(Key::Confirm);
    EXPECT_FALSE(paused());
    key(Key::Back);
    EXPECT_TRUE(paused());
    key(Key::Back);
    EXPECT_FALSE(paused());
}

TEST_F(KeyControlsTest, ArrowsMoveAFramedFocusOverTheHubAndConfirmPressesIt) {
    ZDEncrypt::getInstance()->setManualCount(30);
    KORSceneEquip* hub = KORSceneEquip::create();
    ASSERT_NE(hub, nullptr);
    h.runScene(hub);
    frame();
    KeyControls& keys = feed.keyControls();
    EXPECT_EQ(keys.focus(), nullptr);
    // The first arrow puts the focus on the scene's main button, framed on screen.
    key(Key::Left);
    ASSERT_NE(keys.focus(), nullptr);
    EXPECT_EQ(keys.focus()->getName(), "play");
    engine::Node* frameNode = nullptr;
    for (engine::Node* child : hub->getChildren())
        if (child->getLocalZOrder() > 9999) frameNode = child;
    ASSERT_NE(frameNode, nullptr);
    EXPECT_TRUE(frameNode->isVisible());
    // Left of "play" stands another button; going right leads back to it.
    key(Key::Left);
    engine::Node* moved = keys.focus();
    ASSERT_NE(moved, nullptr);
    EXPECT_NE(moved->getName(), "play");
    EXPECT_LT(qmtest::Harness::centerOf(moved).x, qmtest::Harness::centerOf(h.findByName("play")).x);
    for (int step = 0; step < 4 && keys.focus()->getName() != "play"; ++step) key(Key::Right);
    ASSERT_EQ(keys.focus()->getName(), "play");
    // Confirm presses it: the floor starts.
    key(Key::Confirm);
    EXPECT_TRUE(h.stepUntil([this] { return h.stage().getRunningScene()->getName() == KORSceneGame::kSceneName; }, 300));
    frame();
    EXPECT_EQ(keys.focus(), nullptr) << "the focus left with its scene";
}

TEST_F(KeyControlsTest, BackAsksTheTitlesExitQuestionAndClosesIt) {
    KORSceneMain* title = KORSceneMain::create(false);
    ASSERT_NE(title, nullptr);
    h.runScene(title);
    frame();
    // The first back of the day offers the exit gift; back closes it, and the question follows.
    key(Key::Back);
    engine::Node* gift = title->getChildByTag(kor_layout::kOverlayTag);
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->getName(), "gift");
    frame(60);  // the window has grown
    key(Key::Back);
    frame(30);
    engine::Node* question = title->getChildByTag(kor_layout::kOverlayTag);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getName(), "exit");
    key(Key::Back);
    frame(30);
    EXPECT_EQ(title->getChildByTag(kor_layout::kOverlayTag), nullptr);
}

TEST_F(KeyControlsTest, TheMuteKeySilencesBothVolumesAndBringsThemBack) {
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    profile->setMusicVolume(0.5f);
    profile->setSoundVolume(0.25f);
    feed.keyControls().setMuteHandler(&ZDMute::toggle);
    ASSERT_NE(startScene(), nullptr);
    key(Key::Mute);
    EXPECT_EQ(profile->getMusicVolume(), 0);
    EXPECT_EQ(profile->getSoundVolume(), 0);
    EXPECT_EQ(h.audio().musicVolume(), 0);
    key(Key::Mute);
    EXPECT_FLOAT_EQ(profile->getMusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(profile->getSoundVolume(), 0.25f);
    EXPECT_FLOAT_EQ(h.audio().effectVolume(), 0.25f);
}

TEST_F(KeyControlsTest, TheFocusTakesOnlyTheRowsAListShows) {
    KORSceneEquip* hub = KORSceneEquip::create();
    ASSERT_NE(hub, nullptr);
    h.runScene(hub);
    frame();
    KeyControls& keys = feed.keyControls();
    // Up into the rank list: the focus stays on rows the list shows.
    auto* ranks = dynamic_cast<engine::ListView*>(hub->getRankList());
    ASSERT_NE(ranks, nullptr);
    const engine::Size listSize = ranks->getContentSize();
    const engine::Rect listBox = ranks->nodeToWorldTransform().applyToRect({0, 0, listSize.width, listSize.height});
    for (int step = 0; step < 8; ++step) {
        key(Key::Up);
        const engine::Vec2 at = qmtest::Harness::centerOf(keys.focus());
        bool inList = false;
        for (engine::Node* up = keys.focus(); up; up = up->getParent()) inList = inList || up == ranks;
        if (inList) {
            EXPECT_TRUE(listBox.contains(at)) << "step " << step;
        }
    }
    EXPECT_NE(keys.focus(), nullptr);
}
