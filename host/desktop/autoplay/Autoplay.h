#pragma once
// The built-in player (--autoplay): each frame it looks at the running scene's nodes, finds the
// buttons by name and presses them with touches fed into the stage's input router, just like a
// finger on the screen. It reads no clock: every decision comes from the scene and the frame
// number, so a headless run with a fixed seed plays the same game every time.
//
// Rules live in one file per area of the game (AutoplayBattle.cpp, ...). Each file registers its
// rule with AUTOPLAY_RULE; every frame the rules are asked in order of priority (then name) and
// the first one that recognises the running scene plays it.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/window/SdlGlWindow.h"

namespace engine {
class InputRouter;
class Node;
class Scene;
}  // namespace engine

class Autoplay;

// How quick and thorough the player is. The defaults are the built-in player's own; the balance
// simulator plays several kinds of player with other values.
struct AutoplaySkill {
    int framesBetweenShots = 6;  // presses of the fire button at most this often
    int reactionFrames = 12;     // a monster standing still this long is about to strike
    bool usesShield = true;
    bool usesTools = true;
    int revivesPerFloor = 0;     // revive offers taken in one battle scene; the rest run out
};

// What a rule sees and does in one frame.
class AutoplayTurn {
public:
    AutoplayTurn(Autoplay& player, engine::Scene* scene, long frame) : m_player(player), m_scene(scene), m_frame(frame) {}

    engine::Scene* scene() const { return m_scene; }
    long frame() const { return m_frame; }
    const AutoplaySkill& skill() const;

    // The first node with the name (not empty) under `root` (the scene when null), depth first;
    // null when none.
    engine::Node* find(const std::string& name, engine::Node* root = nullptr) const;
    // Every node with the name, in tree order.
    std::vector<engine::Node*> findAll(const std::string& name, engine::Node* root = nullptr) const;
    // Shown on screen: it and all its parents are visible.
    static bool isShown(const engine::Node* node);
    // Centre of the node's box in world space, where a finger presses it.
    static engine::Vec2 centerOf(const engine::Node* node);

    // A finger down now and up `holdFrames` frames later. Fingers are told apart by `finger`; a
    // finger still down is not pressed again.
    void tap(const engine::Node* node, int finger = 0, int holdFrames = 1);
    void tapAt(engine::Vec2 world, int finger = 0, int holdFrames = 1);
    // A finger down at `from`, moved evenly to `to` over `frames` frames and lifted there: a swipe
    // that scrolls a list.
    void drag(engine::Vec2 from, engine::Vec2 to, int frames, int finger = 0);
    bool isFingerDown(int finger) const;

    // Per-rule memory that lasts from frame to frame: frames since an event, for example.
    long& counter(const std::string& key);

private:
    // The scene's named nodes in tree order, for the finds of a turn (a rule asks for a dozen
    // names a frame, and most nodes have none): gathered again only when the scene or its tree
    // has changed since, by a frame or by a touch.
    const std::vector<engine::Node*>& named() const;

    Autoplay& m_player;
    engine::Scene* m_scene;
    long m_frame;
};

class Autoplay {
public:
    using Rule = bool (*)(AutoplayTurn& turn);
    struct Registration {
        Registration(const char* name, int priority, Rule rule);
    };

    // One frame of play: lifts the fingers whose time is up, then lets the first rule that knows
    // the running scene decide. Call it right before the stage's frame.
    void step(long frame);

    // The rules in the order they are asked.
    static std::vector<std::string> ruleNames();

    // Lifts every finger still down, for a player that hands over to another.
    void liftFingers();

    void setSkill(const AutoplaySkill& skill) { m_skill = skill; }
    const AutoplaySkill& skill() const { return m_skill; }

    // Where the player's touches go; by default straight into the stage's input router. The host
    // sends them through its input feed, so a recording keeps them like a person's.
    using Output = std::function<void(const engine::WindowInput&)>;
    void setOutput(Output output) { m_output = std::move(output); }

private:
    friend class AutoplayTurn;
    struct Finger {
        int id = 0;
        engine::Vec2 at;
        long releaseFrame = 0;
        engine::Vec2 from, to;  // a drag's path; equal for a tap
        long downFrame = 0;
    };
    struct Entry {
        const char* name;
        int priority;
        Rule rule;
    };
    static std::vector<Entry>& rules();

    void press(int finger, engine::Vec2 from, engine::Vec2 to, long releaseFrame);
    void send(engine::WindowInput::Kind kind, int finger, engine::Vec2 world);

    std::vector<Finger> m_fingers;
    std::unordered_map<std::string, long> m_counters;
    // The named nodes of `m_namedScene` at tree revision `m_namedRevision`; kept from frame to
    // frame, so a turn on an unchanged tree neither walks nor allocates.
    std::vector<engine::Node*> m_named;
    engine::Scene* m_namedScene = nullptr;
    uint64_t m_namedRevision = 0;
    AutoplaySkill m_skill;
    long m_frame = 0;
    Output m_output;
};

// Registers `function` (bool(AutoplayTurn&)) as the rule `name`; lower priorities are asked first.
#define AUTOPLAY_RULE(name, priority, function) \
    static const Autoplay::Registration autoplayRegistration_##function(name, priority, function)
