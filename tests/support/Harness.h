#pragma once
// The headless test harness. One Harness at a time: it sets up the stage on the null renderer,
// a scratch writable folder, the built assets, a recording audio engine, a pinned wall clock and a
// seeded lrand48, and puts every engine singleton back to a clean state when it goes.
//
//   qmtest::Harness h;                          // 900x480 window, 800x480 design frame
//   h.runScene(MyScene::create());              // swaps the scene in (one frame)
//   h.tap(h.centerOf(h.findByTag(7)));          // a finger down and up in world space
//   h.stepSeconds(1.5);                         // 90 frames of 1/60 s
//   EXPECT_TRUE(h.logContains("missing"));
//   EXPECT_EQ(h.audio().playedEffects().size(), 1u);
//
// Tear-down runs the exit hooks of the scenes still on screen. In a fixture, declare the harness
// after the state those hooks write into, so the harness goes first.
// The harness only knows where the built assets are: a test target that opens assets depends on
// the asset targets it reads (add_dependencies(my_tests fonts sounds ...)).
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/core/Geometry.h"
#include "engine/core/InputRouter.h"
#include "engine/core/Stage.h"
#include "engine/render/NullRenderer.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace qmtest {

struct HarnessOptions {
    engine::Size windowSize{900, 480};
    engine::Size designSize{800, 480};
    // Unset: fixed height when the window is wider than the design frame, else fixed width.
    std::optional<engine::ResolutionPolicy> policy;
    float frameSeconds = 1.0f / 60;
    long randomSeed = 1;
    // Seconds since 1970 the wall clock is pinned to (2026-01-01 12:00 UTC).
    int64_t clockSeconds = 1767268800;
};

class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // --- Engine parts ---------------------------------------------------------
    engine::Stage& stage() const;
    engine::NullRenderer& renderer() { return m_renderer; }
    engine::RecordingAudioEngine& audio() { return *m_audio; }
    const HarnessOptions& options() const { return m_options; }
    // The scratch writable folder (trailing '/'), removed at tear-down.
    const std::string& writableFolder() const { return m_writable; }
    // The built asset folder the engine searches.
    static std::string assetDir();
    // assetDir() + "/" + relative.
    static std::string assetPath(const std::string& relative);

    // --- Frames -----------------------------------------------------------------
    // Runs `scene` as the running scene (replacing any) and steps one frame so it is on screen.
    void runScene(engine::Scene* scene);
    void step(int frames = 1);
    // Steps the number of whole frames closest to `seconds`.
    void stepSeconds(double seconds);
    // Steps frames until `done` is true or `maxFrames` have passed; true when it became true.
    template <typename Predicate>
    bool stepUntil(Predicate done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }
    uint64_t framesStepped() const { return m_framesStepped; }
    double secondsStepped() const { return m_framesStepped * static_cast<double>(m_options.frameSeconds); }

    // --- Input (world coordinates, y up) ---------------------------------------
    void touchDown(engine::Vec2 world, int id = 0);
    void touchMove(engine::Vec2 world, int id = 0);
    void touchUp(engine::Vec2 world, int id = 0);
    void touchCancel(engine::Vec2 world, int id = 0);
    // Down and up at once, in the same frame.
    void tap(engine::Vec2 world, int id = 0);
    // Several fingers in one event.
    void touchesDown(const std::vector<engine::InputRouter::TouchPoint>& points);
    void touchesMove(const std::vector<engine::InputRouter::TouchPoint>& points);
    void touchesUp(const std::vector<engine::InputRouter::TouchPoint>& points);
    void touchesCancel(const std::vector<engine::InputRouter::TouchPoint>& points);
    // A window pixel (top-left origin) mapped into the world as the host does it.
    engine::Vec2 windowToWorld(engine::Vec2 pixel) const;
    void pressKey(engine::Key key);  // press and release

    // --- Finding nodes (depth first from the running scene, or from `root`) -----
    engine::Node* findByTag(int tag, engine::Node* root = nullptr) const;
    engine::Node* findByName(const std::string& name, engine::Node* root = nullptr) const;
    template <typename T>
    T* findByTagAs(int tag, engine::Node* root = nullptr) const {
        return dynamic_cast<T*>(findByTag(tag, root));
    }
    template <typename T>
    T* findByNameAs(const std::string& name, engine::Node* root = nullptr) const {
        return dynamic_cast<T*>(findByName(name, root));
    }
    // Every node of the given type under the running scene (or `root`), in tree order.
    template <typename T>
    std::vector<T*> findAll(engine::Node* root = nullptr) const {
        std::vector<T*> found;
        for (engine::Node* node : allNodes(root))
            if (auto* typed = dynamic_cast<T*>(node)) found.push_back(typed);
        return found;
    }
    std::vector<engine::Node*> allNodes(engine::Node* root = nullptr) const;
    // Centre of the node's bounding box in world space (where a finger presses it).
    static engine::Vec2 centerOf(const engine::Node* node);

    // --- Log ----------------------------------------------------------------------
    std::vector<std::string> logLines() const;
    bool logContains(const std::string& part) const;
    size_t logCount(const std::string& part) const;
    void clearLog();

    // --- Clock and randomness -------------------------------------------------------
    void setClock(int64_t secondsSinceEpoch);
    void advanceClock(int64_t seconds);
    void seedRandom(long seed);

private:
    void pushTouches(void (engine::InputRouter::*phase)(const std::vector<engine::InputRouter::TouchPoint>&),
                     const std::vector<engine::InputRouter::TouchPoint>& points);

    HarnessOptions m_options;
    engine::NullRenderer m_renderer;
    engine::RecordingAudioEngine* m_audio = nullptr;  // owned by the audio engine slot
    TempFolder m_scratch{"qm-test"};
    std::string m_writable;
    uint64_t m_framesStepped = 0;
    int m_logListener = -1;
    mutable std::mutex m_logMutex;
    std::vector<std::string> m_log;
};

}  // namespace qmtest
