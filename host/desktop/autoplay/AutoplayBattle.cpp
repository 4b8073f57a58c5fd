// The built-in player's rules for the battle.
// The node names are the ones the scenes give their controls.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unordered_map>

#include "autoplay/Autoplay.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/render/GlyphLabel.h"
#include "engine/render/ProgressMeter.h"

namespace {

constexpr int kFireFinger = 1;
constexpr int kOtherFinger = 2;
constexpr int kCountLabelTag = 11;
// Between two uses of the same kind of tool, so one crowd or one wound does not eat the stock.
constexpr long kHealPause = 90;
constexpr long kCrowdPause = 240;
constexpr int kCrowd = 4;

float percentOf(AutoplayTurn& turn, const char* name) {
    auto* bar = dynamic_cast<engine::ProgressMeter*>(turn.find(name));
    return bar ? bar->getPercentage() : 0;
}

int toolCount(engine::Node* tool) {
    auto* label = tool ? dynamic_cast<engine::GlyphLabel*>(tool->getChildByTag(kCountLabelTag)) : nullptr;
    return label ? std::atoi(label->getString().c_str()) : 0;
}

bool isReady(engine::Node* node) {
    auto* item = dynamic_cast<engine::MenuItem*>(node);
    if (!item || !item->isEnabled() || !AutoplayTurn::isShown(item)) return false;
    auto* menu = dynamic_cast<engine::Menu*>(item->getParent());
    return !menu || menu->isEnabled();
}

// Uses the tool `id` when it is ready, in stock and its kind has rested; true when pressed.
bool useTool(AutoplayTurn& turn, int id, const char* restKey, long pause) {
    if (!turn.skill().usesTools) return false;
    engine::Node* tool = turn.find("tool" + std::to_string(id));
    long& lastUse = turn.counter(restKey);
    if (!isReady(tool) || toolCount(tool) <= 0 || (lastUse != 0 && turn.frame() - lastUse < pause)) return false;
    lastUse = turn.frame();
    turn.tap(tool, kOtherFinger);
    return true;
}

engine::Node* firstMenuItem(engine::Node* root) {
    if (dynamic_cast<engine::MenuItem*>(root)) return root;
    for (engine::Node* child : root->getChildren())
        if (engine::Node* item = firstMenuItem(child)) return item;
    return nullptr;
}

struct Field {
    int inPlay = 0;   // monsters whose centre has entered the play area
    int near = 0;     // of those, monsters in the left half of the play area
    bool striking = false;
};

// Where each monster stood last frame and since when it has stood there.
struct Track {
    float x = 0;
    long since = 0;
    long seen = 0;
};
std::unordered_map<const engine::Node*, Track>& tracks() {
    static std::unordered_map<const engine::Node*, Track> all;
    return all;
}

// Looks at the live monsters; remembers each one's x to see which have stopped.
Field survey(AutoplayTurn& turn) {
    const float right = (engine::Stage::instance().getVisibleSize().width - 800) * 0.5f + 800;
    Field field;
    for (engine::Node* monster : turn.findAll("monster")) {
        if (!monster->isVisible() || monster->getOpacity() == 0) continue;
        const float x = monster->getPosition().x;
        if (x > right) continue;
        ++field.inPlay;
        if (x < right - 400) ++field.near;
        Track& track = tracks()[monster];
        if (track.seen != turn.frame() - 1 || track.x != x) track.since = turn.frame();
        track.x = x;
        track.seen = turn.frame();
        // Standing still for the player's reaction time: at its post and about to strike.
        if (turn.frame() - track.since >= turn.skill().reactionFrames) field.striking = true;
    }
    // Monsters gone from the play area are forgotten (their place may hold a new one later).
    std::erase_if(tracks(), [&turn](const auto& entry) { return entry.second.seen != turn.frame(); });
    return field;
}

bool playBattle(AutoplayTurn& turn) {
    if (turn.scene()->getName() != "battle") return false;
    // The first-floor help closes by its fire button.
    if (engine::Node* help = turn.find("help-fire")) {
        if (AutoplayTurn::isShown(help)) turn.tap(help, kOtherFinger);
        return true;
    }
    // The revive offer is taken as often as the skill says in one battle scene, else left to run
    // out: the built-in player can lose.
    if (engine::Node* reborn = turn.find("reborn")) {
        long& scene = turn.counter("revive-scene");
        long& taken = turn.counter("revives");
        if (scene != reinterpret_cast<intptr_t>(turn.scene())) {
            scene = reinterpret_cast<intptr_t>(turn.scene());
            taken = 0;
        }
        engine::Node* button = firstMenuItem(reborn);
        if (taken < turn.skill().revivesPerFloor && isReady(button)) {
            ++taken;
            turn.tap(button, kOtherFinger);
        }
        return true;
    }
    engine::Node* fire = turn.find("fire");
    if (!isReady(fire)) return true;

    const Field field = survey(turn);
    const float life = percentOf(turn, "life-bar");
    if (life > 0 && life <= 25 && useTool(turn, 1, "big-heal", kHealPause)) return true;
    if (life > 0 && life <= 45 && useTool(turn, 0, "small-heal", kHealPause)) return true;
    if (field.near >= kCrowd && (useTool(turn, 3, "crowd", kCrowdPause) || useTool(turn, 2, "crowd", kCrowdPause)))
        return true;
    if (turn.skill().usesShield && field.striking && isReady(turn.find("shield"))) turn.tap(turn.find("shield"), kOtherFinger);

    // One bullet per press; an empty clip is left alone until it has refilled.
    const float clip = percentOf(turn, "clip-bar");
    long& refilling = turn.counter("refilling");
    if (clip <= 0.5f) refilling = 1;
    if (refilling && clip >= 99.9f) refilling = 0;
    long& lastShot = turn.counter("last-shot");
    if (field.inPlay > 0 && !refilling && turn.frame() - lastShot >= turn.skill().framesBetweenShots) {
        lastShot = turn.frame();
        turn.tap(fire, kFireFinger, 2);
    }
    return true;
}

}  // namespace

AUTOPLAY_RULE("battle", 100, playBattle);
