/*
 * Drives the engine without a real window or real time: the constructor empties the engine's
 * singletons and plugs in a null renderer, a scratch folder, a recording audio engine and a pinned
 * clock, and the destructor undoes this. Tests then push touches and keys into the stage's input
 * router and advance the main loop by fixed frame steps. Node searches walk the tree of the
 * running scene, and log queries read the lines a listener has gathered. Since the engine parts
 * are process-wide, two live harnesses would disturb each other.
 */
#include "Harness.h"


#include <cmath>
#include <functional>
#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Action.h"
#include "engine/core/Node.h"
#include "engine/core/RefCounted.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/WallClock.h"
#include "engine/render/FrameCatalog.h"
#include "engine/render/TextureStore.h"

namespace qmtest {
namespace {

// Lets the constructor notice an overlap, which it only logs; construction still goes on.
bool g_harnessAlive = false;

// Puts every engine singleton back to its empty state.
void resetEngine() {
    engine::TextureStore::shared().cancelPendingLoads();
    // The stage is reset before actions and timers are cleared, so anything a scene's exit hooks
    // start or schedule is removed as well.
    engine::Stage::instance().reset();
    engine::ActionRunner::shared().removeAllActions();
    engine::Scheduler::shared().unscheduleAll();
    engine::Scheduler::shared().setTimeScale(1);
    engine::FrameCatalog::shared().removeAll();
    engine::TextureStore::shared().removeAll();
    // Releasing one object can put others into the pool, so it is drained repeatedly; the limit of
    // 16 rounds keeps objects that refill it from looping forever.
    for (int round = 0; round < 16 && engine::ReleasePool::current().pendingCount() > 0; ++round)
        engine::ReleasePool::current().drain();
}

// Parents go before their children and siblings keep their order; the "first match" of the find
// methods rests on this.
void collect(engine::Node* node, std::vector<engine::Node*>& out) {
    out.push_back(node);
    for (engine::Node* child : node->getChildren()) collect(child, out);
}

}  // namespace

Harness::Harness(HarnessOptions options) : m_options(options) {
    if (g_harnessAlive) engine::log::write("Harness: a second harness while one is alive; they share the engine");
    g_harnessAlive = true;

    // Registered before resetEngine() so that lines logged during the reset are kept. The overlap
    // warning above comes too early for this harness's own log.
    m_logListener = engine::log::addListener([this](const std::string& line) {
        std::lock_guard<std::mutex> lock(m_logMutex);
        m_log.push_back(line);
    });
    resetEngine();

    if (m_scratch.valid()) m_writable = m_scratch.folder();
    else engine::log::write("Harness: no scratch folder could be made");
    engine::Files& files = engine::Files::instance();
    files.setWritableFolder(m_writable);
    files.setSearchPaths({assetDir()});

    auto audio = std::make_unique<engine::RecordingAudioEngine>();
    // Ownership moves into the engine's slot below; this plain pointer serves audio() until the
    // destructor empties the slot.
    m_audio = audio.get();
    engine::AudioEngine::install(std::move(audio));

    engine::Stage& stage = engine::Stage::instance();
    stage.setRenderer(&m_renderer);
    stage.setWindowSize(m_options.windowSize);
    const engine::Size window = m_options.windowSize, design = m_options.designSize;
    // Compares the aspect ratios by cross-multiplying, which avoids a division. By default 900 *
    // 480 = 432000 exceeds 480 * 800 = 384000, so the height is fixed; equal ratios fall to fixed
    // width.
    const bool wider = window.width * design.height > window.height * design.width;
    stage.setDesignResolution(design, m_options.policy.value_or(wider ? engine::ResolutionPolicy::FixedHeight
                                                                      : engine::ResolutionPolicy::FixedWidth));
    stage.setAnimationInterval(m_options.frameSeconds);
    stage.setClearColor({0, 0, 0, 255});

    seedRandom(m_options.randomSeed);
    setClock(m_options.clockSeconds);
}

Harness::~Harness() {
    // Touches still down are cancelled at reset; their handlers may point into test state that
    // is gone by now, so nobody hears that.
    engine::Stage::instance().getInputRouter().removeAllListeners();
    // Runs while the renderer, audio engine, pinned clock and log listener are still in place,
    // because exit hooks of the last scene may use them.
    resetEngine();
    // The stage holds a pointer to a member of this harness, so it must be cleared before the
    // member dies.
    engine::Stage::instance().setRenderer(nullptr);
    engine::AudioEngine::install(nullptr);
    m_audio = nullptr;
    engine::WallClock::unpin();
    engine::Files::instance().setWritableFolder("");
    // The listener captures this object and would otherwise write into a destroyed log.
    engine::log::removeListener(m_logListener);
    g_harnessAlive = false;
}

engine::Stage& Harness::stage() const { return engine::Stage::instance(); }

std::string Harness::assetDir() { return QM_ASSET_DIR; }

std::string Harness::assetPath(const std::string& relative) { return assetDir() + "/" + relative; }

// --- Frames ---------------------------------------------------------------------------

void Harness::runScene(engine::Scene* scene) {
    engine::Stage& stage = engine::Stage::instance();
    if (stage.getRunningScene()) stage.replaceScene(scene);
    else stage.runWithScene(scene);
    // This frame counts in framesStepped(), so a test that starts timing after runScene() is
    // already one frame in.
    step();
}

void Harness::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Passes the configured frame time, not measured time, so results don't depend on the
        // machine's speed.
        engine::Stage::instance().mainLoopStep(m_options.frameSeconds);
        ++m_framesStepped;
    }
}

void Harness::stepSeconds(double seconds) {
    // Rounds to the nearest frame: at 1/60 s, 0.7 s gives 42 frames, while 0.005 s is 0.3 of a
    // frame and steps none. Rounding also absorbs the float error in frameSeconds, which
    // truncation could turn into a lost frame.
    step(static_cast<int>(std::lround(seconds / m_options.frameSeconds)));
}

// --- Input ------------------------------------------------------------------------------

void Harness::pushTouches(void (engine::InputRouter::*phase)(const std::vector<engine::InputRouter::TouchPoint>&),
                          const std::vector<engine::InputRouter::TouchPoint>& points) {
    (engine::Stage::instance().getInputRouter().*phase)(points);
}

void Harness::touchDown(engine::Vec2 world, int id) { pushTouches(&engine::InputRouter::touchesBegan, {{id, world}}); }

void Harness::touchMove(engine::Vec2 world, int id) { pushTouches(&engine::InputRouter::touchesMoved, {{id, world}}); }

void Harness::touchUp(engine::Vec2 world, int id) { pushTouches(&engine::InputRouter::touchesEnded, {{id, world}}); }

void Harness::touchCancel(engine::Vec2 world, int id) {
    pushTouches(&engine::InputRouter::touchesCancelled, {{id, world}});
}

void Harness::tap(engine::Vec2 world, int id) {
    // No frame is stepped between or after the two events; effects that need the main loop show
    // only after a step.
    touchDown(world, id);
    touchUp(world, id);
}

void Harness::touchesDown(const std::vector<engine::InputRouter::TouchPoint>& points) {
    pushTouches(&engine::InputRouter::touchesBegan, points);
}

void Harness::touchesMove(const std::vector<engine::InputRouter::TouchPoint>& points) {
    pushTouches(&engine::InputRouter::touchesMoved, points);
}

void Harness::touchesUp(const std::vector<engine::InputRouter::TouchPoint>& points) {
    pushTouches(&engine::InputRouter::touchesEnded, points);
}

void Harness::touchesCancel(const std::vector<engine::InputRouter::TouchPoint>& points) {
    pushTouches(&engine::InputRouter::touchesCancelled, points);
}

engine::Vec2 Harness::windowToWorld(engine::Vec2 pixel) const { return engine::Stage::instance().windowToWorld(pixel); }

void Harness::pressKey(engine::Key key) {
    engine::InputRouter& router = engine::Stage::instance().getInputRouter();
    router.keyPressed(key);
    router.keyReleased(key);
}

// --- Finding nodes -----------------------------------------------------------------------------

std::vector<engine::Node*> Harness::allNodes(engine::Node* root) const {
    std::vector<engine::Node*> nodes;
    // Without a root the search starts at the running scene; with no scene either, the list is
    // empty.
    if (!root) root = engine::Stage::instance().getRunningScene();
    if (root) collect(root, nodes);
    return nodes;
}

engine::Node* Harness::findByTag(int tag, engine::Node* root) const {
    // When several nodes share a tag, the first in tree order wins, and the root itself can match.
    for (engine::Node* node : allNodes(root))
        if (node->getTag() == tag) return node;
    return nullptr;
}

engine::Node* Harness::findByName(const std::string& name, engine::Node* root) const {
    for (engine::Node* node : allNodes(root))
        if (node->getName() == name) return node;
    return nullptr;
}

engine::Vec2 Harness::centerOf(const engine::Node* node) {
    if (!node) return {};
    const engine::Size size = node->getContentSize();
    // Half the content size is the centre in the node's own space; the conversion then applies the
    // transforms of the node and its parents.
    return node->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
}

// --- Log ----------------------------------------------------------------------------------------

std::vector<std::string> Harness::logLines() const {
    std::lock_guard<std::mutex> lock(m_logMutex);
    // Returns a copy made under the lock, so the caller can loop over it while new lines arrive.
    return m_log;
}

bool Harness::logContains(const std::string& part) const { return logCount(part) > 0; }

size_t Harness::logCount(const std::string& part) const {
    std::lock_guard<std::mutex> lock(m_logMutex);
    size_t count = 0;
    // Counts lines, not occurrences: a line holding the text twice adds one, and an empty text
    // matches each line.
    for (const std::string& line : m_log)
        if (line.find(part) != std::string::npos) ++count;
    return count;
}

void Harness::clearLog() {
    std::lock_guard<std::mutex> lock(m_logMutex);
    m_log.clear();
}

// --- Clock and randomness --------------------------------------------------------------------------

void Harness::setClock(int64_t secondsSinceEpoch) { engine::WallClock::pin(secondsSinceEpoch); }

void Harness::advanceClock(int64_t seconds) { engine::WallClock::advance(seconds); }

// Seeds the process-wide lrand48 sequence, so a test can call srand48 later to choose its own.
void Harness::seedRandom(long seed) { srand48(seed); }

}  // namespace qmtest
