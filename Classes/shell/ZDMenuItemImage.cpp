/*
 * Keeps the normal picture of a button in step with its state. Pressing only scales that picture,
 * while enabling or disabling rebuilds it from its own frame as a plain or a grey sprite. The
 * cool-down is separate from both: temporary child nodes that remove themselves and leave the
 * enabled state alone.
 */
#include "shell/ZDMenuItemImage.h"

#include "engine/core/Actions.h"
#include "engine/core/ProgressAction.h"
#include "engine/platform/Log.h"
#include "engine/render/ProgressMeter.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "shell/ZDSprite.h"

namespace {

// The frame a picture shows, also for pictures made from a whole file.
engine::SpriteFrame* frameOf(engine::Node* image) {
    // A null image or a node that is not a sprite ends as null here, and callers treat that as no
    // picture.
    auto* sprite = dynamic_cast<engine::Sprite*>(image);
    if (!sprite) return nullptr;
    if (sprite->getSpriteFrame()) return sprite->getSpriteFrame();
    return engine::SpriteFrame::create(sprite->getTexture(), sprite->getTextureRect());
}

// A dark cover over the button that empties from the top down over `duration`, then goes.
void addCoolDownSweep(engine::Node* item, engine::Sprite* picture, uint8_t opacity, int z, float duration) {
    engine::ProgressMeter* sweep = picture ? engine::ProgressMeter::create(picture) : nullptr;
    if (!sweep) return;
    sweep->setType(engine::ProgressType::Bar);
    // Black tint keeps only the picture's outline, so the cover has the shape of the button.
    sweep->setColor({0, 0, 0});
    sweep->setOpacity(opacity);
    sweep->setMidpoint({0, 1});
    sweep->setBarChangeRate({0, 1});
    const engine::Size size = item->getContentSize();
    sweep->setPosition(size.width * 0.5f, size.height * 0.5f);
    item->addChild(sweep, z);
    // Must be set before the action runs, which counts down from here to 0.
    sweep->setPercentage(99.9999f);
    sweep->runAction(engine::Sequence::create({engine::ProgressAction::to(duration, 0), engine::RemoveSelf::create()}));
}

}  // namespace

ZDMenuItemImage* ZDMenuItemImage::create(const std::string& normal, const std::string& selected,
                                         const std::string& disabled, Callback callback) {
    return engine::makeAutoreleased<ZDMenuItemImage>(normal, selected, disabled, std::move(callback));
}

// Puts a new sprite in place of the old one, so a pressed scale on the old picture is not carried
// over. Turning the shader flag on or off changes nothing visible until this runs again.
void ZDMenuItemImage::setNormalSpriteFrame(engine::SpriteFrame* frame) {
    if (!frame) {
        engine::log::write("ZDMenuItemImage: null frame; the picture stays");
        return;
    }
    engine::Node* image = nullptr;
    if (m_bIsOpenShader && !isEnabled()) image = ZDSprite::createWithSpriteFrame(frame);
    else image = engine::Sprite::createWithSpriteFrame(frame);
    if (image) setNormalImage(image);
}

void ZDMenuItemImage::setEnabled(bool enabled) {
    if (enabled == isEnabled()) return;
    // The base state has to change first: setNormalSpriteFrame() reads isEnabled() to choose
    // between grey and plain.
    engine::ImageMenuItem::setEnabled(enabled);
    if (engine::SpriteFrame* frame = frameOf(getNormalImage())) {
        // The picture about to be replaced may hold the last reference to this frame.
        frame->retain();
        setNormalSpriteFrame(frame);
        frame->release();
    }
}

void ZDMenuItemImage::setNormalScale(float scale) {
    if (getNormalImage()) getNormalImage()->setScale(scale);
}

void ZDMenuItemImage::selected() {
    engine::ImageMenuItem::selected();
    setNormalScale(kPressedScale);
}

void ZDMenuItemImage::unselected() {
    engine::ImageMenuItem::unselected();
    setNormalScale(1.0f);
}

void ZDMenuItemImage::activate() {
    // The callback may drop the last outside reference to this button, and the scale is still
    // reset afterwards.
    retain();
    engine::ImageMenuItem::activate();
    setNormalScale(1.0f);
    release();
}

// Needs a disabled picture; without one neither sweep is shown. Each call adds a new pair,
// whatever is still running.
void ZDMenuItemImage::runLoadingFls(float duration) {
    engine::SpriteFrame* disabled = frameOf(getDisabledImage());
    if (!disabled) return;
    // The nearly opaque sweep lies in front of the button at 99, the faint one behind it at -1. A
    // null picture is skipped by the helper, so one sweep can run without the other.
    addCoolDownSweep(this, engine::Sprite::createWithSpriteFrame(disabled), 240, 99, duration);
    addCoolDownSweep(this, engine::Sprite::createWithSpriteFrameName(kCoolDownBase), 80, -1, duration);
}
