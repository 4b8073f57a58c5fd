/*
 * Runs as a scene of its own that keeps references to the incoming and outgoing scenes. Entering
 * starts the incoming scene and schedules update, which advances the progress until the time is
 * up; finish then drops the outgoing scene and asks the stage to run the incoming one. The stage's
 * swap exits the transition while that scene is still pending, which is how it stays running
 * through the hand-over.
 */
#include "engine/core/Transition.h"

#include <algorithm>

#include "engine/core/Action.h"
#include "engine/core/Stage.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// The stage takes the scene next, or another transition on screen brings it in.
bool stillWanted(const Transition* leaving, const Scene* scene) {
    Stage& stage = Stage::instance();
    if (stage.getPendingScene() == scene) return true;
    auto* running = dynamic_cast<Transition*>(stage.getRunningScene());
    return running && running != leaving && running->getInScene() == scene;
}

}  // namespace

Transition::~Transition() {
    if (m_outScene) m_outScene->release();
    if (m_inScene) m_inScene->release();
}

bool Transition::initWithScene(float duration, Scene* scene) {
    if (!scene || !Scene::init()) {
        log::write("Transition: no scene to show");
        return false;
    }
    m_duration = std::max(0.0f, duration);
    m_inScene = scene;
    m_inScene->retain();
    return true;
}

float Transition::getProgress() const {
    // Avoids dividing by zero: a transition without duration counts as complete at once and
    // finishes on its first update.
    if (m_duration <= 0) return 1;
    return static_cast<float>(std::min(1.0, m_elapsed / m_duration));
}

void Transition::setOutScene(Scene* scene) {
    // Retained before the old one is dropped, so passing the scene already held cannot free it.
    if (scene) scene->retain();
    dropScene(m_outScene);
    m_outScene = scene;
}

void Transition::dropScene(Scene*& scene) {
    if (!scene) return;
    Scene* leaving = scene;
    // Cleared before the exit callbacks run, so a nested call finds null and cannot release the
    // scene twice.
    scene = nullptr;
    if (leaving->isRunning()) {
        leaving->onExit();
        leaving->cleanup();
    }
    leaving->release();
}

void Transition::onEnter() {
    Scene::onEnter();
    if (!m_inScene->isRunning()) m_inScene->onEnter();
    onProgress(0);
    scheduleUpdate();
}

void Transition::update(float dt) {
    if (m_finished) return;
    m_elapsed += dt;
    onProgress(getProgress());
    if (m_elapsed + FiniteAction::kTimeEpsilon >= m_duration) finish();
}

void Transition::finish() {
    m_finished = true;
    unscheduleUpdate();
    onFinish();
    dropScene(m_outScene);
    // A scene asked for in this same frame wins over the hand-over.
    if (!Stage::instance().getPendingScene()) Stage::instance().replaceScene(m_inScene);
}

void Transition::onExit() {
    Scene::onExit();
    dropScene(m_outScene);
    // Unless it is still wanted, the incoming scene leaves with the transition.
    if (m_inScene && !stillWanted(this, m_inScene)) dropScene(m_inScene);
}

void Transition::visit(Renderer& renderer, const Affine& parentTransform, bool parentDirty) {
    if (!isVisible()) return;
    drawScenes(renderer, parentTransform);
    Scene::visit(renderer, parentTransform, parentDirty);
}

}  // namespace engine
