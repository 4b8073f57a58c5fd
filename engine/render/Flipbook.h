#pragma once
// Plays an Animation on a sprite: frame i shows from i x delay to (i + 1) x delay, over all loops.
#include "engine/core/Action.h"

namespace engine {

class Animation;
class Sprite;
class SpriteFrame;

class Flipbook : public FiniteAction {
public:
    // Autoreleased; null (and a log line) without an animation or without frames.
    static Flipbook* create(Animation* animation);

    Animation* getAnimation() const { return m_animation; }
    // A new flipbook showing the same frames last to first, with the same delay, loops and restore.
    Flipbook* reverse() const;
    // Index (within one pass) of the frame shown last, -1 before the first.
    int getCurrentFrameIndex() const { return m_shownIndex; }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Action* clone() const override;

protected:
    ~Flipbook() override;

private:
    explicit Flipbook(Animation* animation);

    Animation* m_animation;  // retained
    Sprite* m_sprite = nullptr;
    SpriteFrame* m_originalFrame = nullptr;  // retained while running
    int m_shownStep = -1;
    int m_shownIndex = -1;
};

}  // namespace engine
