#include "engine/core/Stage.h"

#include <algorithm>

#include "engine/core/Action.h"
#include "engine/core/FrameTarget.h"
#include "engine/core/RefCounted.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Transition.h"
#include "engine/platform/Log.h"

namespace engine {

Stage& Stage::instance() {
    static Stage stage;
    return stage;
}

void Stage::setRenderer(FrameTarget* target) {
    m_target = target;
    m_renderer = target ? &target->commands() : nullptr;
    recomputeViewport();
}

void Stage::setWindowSize(Size pixels) {
    if (pixels.width <= 0 || pixels.height <= 0) {
        log::write("Stage::setWindowSize: ignoring %gx%g", pixels.width, pixels.height);
        return;
    }
    m_windowSize = pixels;
    if (!m_designSet) m_visibleSize = pixels;
    recomputeViewport();
}

void Stage::setDesignResolution(Size design, ResolutionPolicy policy) {
    if (design.width <= 0 || design.height <= 0) {
        log::write("Stage::setDesignResolution: ignoring %gx%g", design.width, design.height);
        return;
    }
    m_designSize = design;
    m_policy = policy;
    m_designSet = true;
    if (policy == ResolutionPolicy::FixedHeight)
        m_visibleSize = {m_windowSize.width * design.height / m_windowSize.height, design.height};
    else
        m_visibleSize = {design.width, m_windowSize.height * design.width / m_windowSize.width};
    recomputeViewport();
}

void Stage::recomputeViewport() {
    // The visible area keeps its aspect: it fills the window and is centred with bars if the
    // window was resized to another shape.
    const float scale = std::min(m_windowSize.width / m_visibleSize.width, m_windowSize.height / m_visibleSize.height);
    const float width = m_visibleSize.width * scale, height = m_visibleSize.height * scale;
    m_viewport = {(m_windowSize.width - width) * 0.5f, (m_windowSize.height - height) * 0.5f, width, height};
    if (m_target) m_target->setViewport(m_visibleSize, m_viewport);
}

Vec2 Stage::windowToWorld(Vec2 windowPixel) const {
    const float scale = m_viewport.size.width / m_visibleSize.width;
    const float fromBottom = m_windowSize.height - windowPixel.y;
    return {(windowPixel.x - m_viewport.origin.x) / scale, (fromBottom - m_viewport.origin.y) / scale};
}

Vec2 Stage::worldToWindow(Vec2 worldPoint) const {
    const float scale = m_viewport.size.width / m_visibleSize.width;
    const float fromBottom = worldPoint.y * scale + m_viewport.origin.y;
    return {worldPoint.x * scale + m_viewport.origin.x, m_windowSize.height - fromBottom};
}

void Stage::setAnimationInterval(double seconds) {
    if (seconds <= 0) {
        log::write("Stage::setAnimationInterval: ignoring %g", seconds);
        return;
    }
    m_animationInterval = seconds;
}

void Stage::runWithScene(Scene* scene) {
    if (m_runningScene || m_nextScene) log::write("Stage::runWithScene: a scene runs already; replacing it");
    replaceScene(scene);
}

void Stage::replaceScene(Scene* scene) {
    if (!scene) {
        log::write("Stage::replaceScene: null scene");
        return;
    }
    scene->retain();
    if (m_nextScene) m_nextScene->release();
    m_nextScene = scene;
}

void Stage::swapInNextScene() {
    // The next scene stays pending while the old one leaves: a finished transition keeps its
    // incoming scene only when that is the one taking over.
    Scene* next = m_nextScene;
    next->retain();
    auto* transition = dynamic_cast<Transition*>(next);
    if (Scene* old = m_runningScene) {
        m_input.cancelAllTouches();
        m_runningScene = nullptr;
        old->onExitTransitionDidStart();
        if (transition && old != transition->getInScene()) {
            // The old scene stays on screen under the transition, which lets it leave at the end.
            transition->setOutScene(old);
        } else if (old->isRunning()) {
            old->onExit();
            old->cleanup();
        }
        old->release();
    }
    // A scene asked for while the old one left stays pending for the next frame.
    if (m_nextScene == next) {
        m_nextScene = nullptr;
        next->release();
    }
    m_runningScene = next;
    m_input.setRoot(next);
    // The incoming scene of a finished transition is on screen already.
    if (!next->isRunning()) next->onEnter();
    if (!transition) next->onEnterTransitionDidFinish();
}

void Stage::mainLoopStep(float dt) {
    if (m_ended) return;
    if (m_endRequested) {
        purge();
        m_ended = true;
        return;
    }
    if (!m_animating) return;
    if (m_nextScene) swapInNextScene();
    Scheduler::shared().tick(dt);
    if (m_target) {
        m_target->beginFrame(m_clearColor);
        if (m_runningScene) m_runningScene->visit(*m_renderer, Affine::identity());
        m_target->endFrame();
    }
    ReleasePool::current().drain();
    ++m_frames;
}

void Stage::presentNow() {
    if (!m_present || !m_target || m_ended) return;
    if (m_nextScene) swapInNextScene();
    m_target->beginFrame(m_clearColor);
    if (m_runningScene) m_runningScene->visit(*m_renderer, Affine::identity());
    m_target->endFrame();
    m_present();
}

void Stage::purge() {
    m_input.cancelAllTouches();
    if (Scene* next = m_nextScene) {
        m_nextScene = nullptr;
        next->release();
    }
    if (Scene* old = m_runningScene) {
        m_runningScene = nullptr;
        m_input.setRoot(nullptr);
        if (old->isRunning()) {
            old->onExitTransitionDidStart();
            old->onExit();
            old->cleanup();
        }
        old->release();
    }
    // Exiting a transition may hand its incoming scene back as the pending one.
    if (Scene* next = m_nextScene) {
        m_nextScene = nullptr;
        if (next->isRunning()) {
            next->onExit();
            next->cleanup();
        }
        next->release();
    }
    m_input.setRoot(nullptr);
    m_input.removeAllListeners();
    ActionRunner::shared().removeAllActions();
    Scheduler::shared().unscheduleAll();
    // Releasing may autorelease more (objects freed in destructors); drain until nothing is left.
    for (int round = 0; round < 16 && ReleasePool::current().pendingCount() > 0; ++round)
        ReleasePool::current().drain();
}

void Stage::reset() {
    purge();
    m_animating = true;
    m_endRequested = false;
    m_ended = false;
    m_frames = 0;
    m_present = nullptr;
}

}  // namespace engine
