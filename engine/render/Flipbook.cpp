/*
 * Maps the progress of a timed action to a frame number and hands that frame to the sprite.
 * startWithTarget finds the sprite and, if the animation asks for it, remembers the current
 * picture; update touches the sprite only when the step changes; stop puts the picture back and
 * forgets the sprite. The animation stays retained for the flipbook's whole life.
 */
#include "engine/render/Flipbook.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/render/Animation.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

Flipbook* Flipbook::create(Animation* animation) {
    if (!animation || animation->getFrames().empty()) {
        log::write("Flipbook: no frames to play");
        return nullptr;
    }
    return autoreleased(new Flipbook(animation));
}

// The length is fixed here: 4 frames of 0.1 s in 3 loops last 1.2 s. The animation is read before
// it is retained, so it must not be null; create checks that.
Flipbook::Flipbook(Animation* animation)
    : FiniteAction(static_cast<double>(animation->getDuration()) * animation->getLoops()), m_animation(animation) {
    m_animation->retain();
}

Flipbook::~Flipbook() {
    if (m_originalFrame) m_originalFrame->release();
    m_animation->release();
}

Action* Flipbook::clone() const { return autoreleased(new Flipbook(m_animation)); }

Flipbook* Flipbook::reverse() const {
    const auto& frames = m_animation->getFrames();
    // The new animation is autoreleased; the flipbook made from it below retains it.
    Animation* backwards = Animation::create({frames.rbegin(), frames.rend()}, m_animation->getDelayPerFrame(),
                                             m_animation->getLoops());
    backwards->setRestoreOriginalFrame(m_animation->getRestoreOriginalFrame());
    return create(backwards);
}

void Flipbook::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    m_sprite = dynamic_cast<Sprite*>(target);
    if (!m_sprite) log::write("Flipbook: the node is no sprite; only time passes");
    // Gives back a frame still held from an earlier start that was not followed by stop.
    if (m_originalFrame) m_originalFrame->release();
    m_originalFrame = nullptr;
    if (m_sprite && m_animation->getRestoreOriginalFrame()) {
        // A sprite made from a plain picture has no frame: remember its picture as one.
        m_originalFrame = m_sprite->getSpriteFrame();
        if (!m_originalFrame && m_sprite->getTexture())
            m_originalFrame = SpriteFrame::create(m_sprite->getTexture(), m_sprite->getTextureRect());
    }
    // update replaces the sprite's picture, so the remembered frame needs a reference of its own
    // to last until stop.
    if (m_originalFrame) m_originalFrame->retain();
    // No step equals -1, so the first update sets a frame even when it is step 0.
    m_shownStep = -1;
    m_shownIndex = -1;
}

void Flipbook::update(float t) {
    if (!m_sprite) return;
    const auto& frames = m_animation->getFrames();
    const int perLoop = static_cast<int>(frames.size());
    const int total = perLoop * m_animation->getLoops();
    // Work in time, not in t, so a frame boundary reached by float frame steps is not missed.
    const double time = t * m_duration;
    const double delay = m_animation->getDelayPerFrame();
    // Steps count across loops: with 4 frames of 0.1 s, time 0.55 is step 5, which shows frame 1
    // of the second pass. A zero delay goes straight to the last step.
    int step = delay > 0 ? static_cast<int>(std::floor((time + kTimeEpsilon) / delay)) : total - 1;
    // At the very end the division gives total itself; without the clamp the modulo below would
    // wrap round to frame 0.
    step = std::clamp(step, 0, total - 1);
    if (step == m_shownStep) return;
    m_shownStep = step;
    m_shownIndex = step % perLoop;
    m_sprite->setSpriteFrame(frames[m_shownIndex]);
}

void Flipbook::stop() {
    // The picture goes back before the release, which may drop the last reference to the frame.
    if (m_sprite && m_originalFrame) m_sprite->setSpriteFrame(m_originalFrame);
    if (m_originalFrame) m_originalFrame->release();
    m_originalFrame = nullptr;
    m_sprite = nullptr;
    FiniteAction::stop();
}

}  // namespace engine
