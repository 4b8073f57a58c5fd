/*
 * Plays the game by itself through registered rules. Each step first moves and lifts the fingers
 * already down, then asks the rules in order of priority until one reports that it acted. A rule
 * works through an AutoplayTurn, which looks up nodes by name and starts taps and drags; the
 * fingers, counters and cached node list live in the Autoplay, so they last from turn to turn.
 */
#include "autoplay/Autoplay.h"

#include <algorithm>
#include <cstring>

#include "engine/core/InputRouter.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"

namespace {

// Far from the ids the window gives the mouse and real fingers.
constexpr int kFirstFingerId = 9000;

// Walks parents before children. With firstOnly, `found` must start empty, because a non-empty
// list is what stops the walk at every level.
void collect(engine::Node* node, const std::string& name, std::vector<engine::Node*>& found, bool firstOnly) {
    if (node->getName() == name) {
        found.push_back(node);
        if (firstOnly) return;
    }
    for (engine::Node* child : node->getChildren()) {
        collect(child, name, found, firstOnly);
        if (firstOnly && !found.empty()) return;
    }
}

void gather(engine::Node* node, std::vector<engine::Node*>& named) {
    if (!node->getName().empty()) named.push_back(node);
    for (engine::Node* child : node->getChildren()) gather(child, named);
}

}  // namespace

// The scene's named nodes in tree order, gathered again only when the scene or the tree revision
// differs from the last time. The reference is to the player's shared list, which a later call may
// refill, so don't keep it across changes to the tree.
const std::vector<engine::Node*>& AutoplayTurn::named() const {
    std::vector<engine::Node*>& named = m_player.m_named;
    const uint64_t revision = engine::Node::getTreeRevision();
    if (m_player.m_namedScene != m_scene || m_player.m_namedRevision != revision) {
        named.clear();
        if (m_scene) gather(m_scene, named);
        m_player.m_namedScene = m_scene;
        m_player.m_namedRevision = revision;
    }
    return named;
}

// Without a root the search uses the cached list of the whole scene; with one it walks that branch
// afresh, the root included. Both go in tree order, so the first match is the same kind of first.
engine::Node* AutoplayTurn::find(const std::string& name, engine::Node* root) const {
    if (!root) {
        for (engine::Node* node : named())
            if (node->getName() == name) return node;
        return nullptr;
    }
    std::vector<engine::Node*> found;
    collect(root, name, found, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<engine::Node*> AutoplayTurn::findAll(const std::string& name, engine::Node* root) const {
    std::vector<engine::Node*> found;
    if (!root) {
        for (engine::Node* node : named())
            if (node->getName() == name) found.push_back(node);
        return found;
    }
    collect(root, name, found, false);
    return found;
}

// A node counts as shown only if it and all its ancestors are visible.
bool AutoplayTurn::isShown(const engine::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

engine::Vec2 AutoplayTurn::centerOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
}

void AutoplayTurn::tap(const engine::Node* node, int finger, int holdFrames) {
    if (node) tapAt(centerOf(node), finger, holdFrames);
}

void AutoplayTurn::tapAt(engine::Vec2 world, int finger, int holdFrames) {
    if (isFingerDown(finger)) return;
    // Start and end are the same point, so step sends no moves for a tap. The hold is at least one
    // frame: a tap made in frame 10 with a hold of 0 is lifted in frame 11.
    m_player.press(finger, world, world, m_frame + std::max(holdFrames, 1));
}

void AutoplayTurn::drag(engine::Vec2 from, engine::Vec2 to, int frames, int finger) {
    if (isFingerDown(finger)) return;
    m_player.press(finger, from, to, m_frame + std::max(frames, 1));
}

bool AutoplayTurn::isFingerDown(int finger) const {
    return std::any_of(m_player.m_fingers.begin(), m_player.m_fingers.end(),
                       [finger](const Autoplay::Finger& down) { return down.id == finger; });
}

const AutoplaySkill& AutoplayTurn::skill() const { return m_player.skill(); }

// Kept in the player under the key alone, so rules that use the same key share one count.
long& AutoplayTurn::counter(const std::string& key) { return m_player.m_counters[key]; }

Autoplay::Registration::Registration(const char* name, int priority, Rule rule) {
    std::vector<Entry>& all = rules();
    all.push_back({name, priority, rule});
    // Files register in an order the linker picks; the order of asking must not depend on it.
    std::sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) {
        return a.priority != b.priority ? a.priority < b.priority : std::strcmp(a.name, b.name) < 0;
    });
}

std::vector<Autoplay::Entry>& Autoplay::rules() {
    // Built on first use, so a Registration that runs during static initialisation finds the list
    // ready whichever file comes first.
    static std::vector<Entry> all;
    return all;
}

std::vector<std::string> Autoplay::ruleNames() {
    std::vector<std::string> names;
    for (const Entry& entry : rules()) names.emplace_back(entry.name);
    return names;
}

void Autoplay::press(int finger, engine::Vec2 from, engine::Vec2 to, long releaseFrame) {
    m_fingers.push_back({finger, from, releaseFrame, from, to, m_frame});
    send(engine::WindowInput::Kind::TouchBegan, finger, from);
}

void Autoplay::liftFingers() {
    for (const Finger& finger : m_fingers) send(engine::WindowInput::Kind::TouchEnded, finger.id, finger.at);
    m_fingers.clear();
}

// An output, when set, takes the input in place of the router, so a touch is delivered once.
// Finger 2 goes out as touch id 9002.
void Autoplay::send(engine::WindowInput::Kind kind, int finger, engine::Vec2 world) {
    engine::WindowInput input;
    input.kind = kind;
    input.touchId = kFirstFingerId + finger;
    input.point = world;
    if (m_output) {
        m_output(input);
        return;
    }
    engine::InputRouter& router = engine::Stage::instance().getInputRouter();
    if (kind == engine::WindowInput::Kind::TouchBegan)
        router.touchesBegan({{input.touchId, world}});
    else if (kind == engine::WindowInput::Kind::TouchMoved)
        router.touchesMoved({{input.touchId, world}});
    else
        router.touchesEnded({{input.touchId, world}});
}

void Autoplay::step(long frame) {
    m_frame = frame;
    for (auto it = m_fingers.begin(); it != m_fingers.end();) {
        if (!(it->from == it->to)) {
            // A drag from x 0 to 100 begun in frame 10 over 4 frames is at 25 in frame 11 and at
            // 100 in frame 14, where it is also lifted. The cap at 1 keeps it from overshooting if
            // frame numbers jump, and the floor of 1 avoids dividing by zero.
            const float done = std::min(1.0f, static_cast<float>(frame - it->downFrame) /
                                                  static_cast<float>(std::max(it->releaseFrame - it->downFrame, 1L)));
            const engine::Vec2 point = it->from + (it->to - it->from) * done;
            if (!(point == it->at)) {
                it->at = point;
                send(engine::WindowInput::Kind::TouchMoved, it->id, point);
            }
        }
        if (it->releaseFrame > frame) {
            ++it;
            continue;
        }
        // Copied first, because erase destroys the entry and the release still needs its id and
        // last point.
        const Finger lifted = *it;
        it = m_fingers.erase(it);
        send(engine::WindowInput::Kind::TouchEnded, lifted.id, lifted.at);
    }
    engine::Scene* scene = engine::Stage::instance().getRunningScene();
    // Fingers are moved and lifted even without a scene; only the rules need one.
    if (!scene) return;
    AutoplayTurn turn(*this, scene, frame);
    // One acting rule ends the turn, so the rules after it wait for a frame in which those before
    // them decline.
    for (const Entry& entry : rules())
        if (entry.rule(turn)) return;
}
