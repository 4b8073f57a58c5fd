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

engine::Node* pictureOf(const std::string& file) {
    return file.empty() ? nullptr : engine::Sprite::create(file);
}

// The frame a picture shows, also for pictures made from a whole file.
engine::SpriteFrame* frameOf(engine::Node* image) {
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
    sweep->setColor({0, 0, 0});
    sweep->setOpacity(opacity);
    sweep->setMidpoint({0, 1});
    sweep->setBarChangeRate({0, 1});
    const engine::Size size = item->getContentSize();
    sweep->setPosition(size.width * 0.5f, size.height * 0.5f);
    item->addChild(sweep, z);
    sweep->setPercentage(99.9999f);
    sweep->runAction(engine::Sequence::create({engine::ProgressAction::to(duration, 0), engine::RemoveSelf::create()}));
}

}  // namespace

ZDMenuItemImage* ZDMenuItemImage::create(const std::string& normal, const std::string& selected,
                                         const std::string& disabled, Callback callback) {
    return engine::makeAutoreleased<ZDMenuItemImage>(normal, selected, disabled, std::move(callback));
}

bool ZDMenuItemImage::init(const std::string& normal, const std::string& selected,
                           const std::string& disabled, Callback callback) {
    if (!engine::MenuItem::init(std::move(callback))) return false;
    setNormalImage(pictureOf(normal));
    setSelectedImage(pictureOf(selected));
    setDisabledImage(pictureOf(disabled));
    return true;
}

void ZDMenuItemImage::replaceImage(engine::Node*& slot, engine::Node* image) {
    if (slot == image) return;
    if (slot) removeChild(slot);
    slot = image;
    if (!image) return;
    // Centred, so that the pressed picture shrinks towards the middle of the button.
    image->setAnchorPoint({0.5f, 0.5f});
    const engine::Size size = getContentSize();
    image->setPosition(size.width * 0.5f, size.height * 0.5f);
    addChild(image);
}

void ZDMenuItemImage::setNormalImage(engine::Node* image) {
    if (image) setContentSize(image->getContentSize());
    replaceImage(m_pNormalImage, image);
    for (engine::Node* other : {m_pSelectedImage, m_pDisabledImage})
        if (other) other->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    updateImagesVisibility();
}

void ZDMenuItemImage::setSelectedImage(engine::Node* image) {
    replaceImage(m_pSelectedImage, image);
    updateImagesVisibility();
}

void ZDMenuItemImage::setDisabledImage(engine::Node* image) {
    replaceImage(m_pDisabledImage, image);
    updateImagesVisibility();
}

void ZDMenuItemImage::updateImagesVisibility() {
    const bool showDisabled = !isEnabled() && m_pDisabledImage;
    const bool showSelected = isEnabled() && isSelected() && m_pSelectedImage;
    if (m_pNormalImage) m_pNormalImage->setVisible(!showDisabled && !showSelected);
    if (m_pSelectedImage) m_pSelectedImage->setVisible(showSelected);
    if (m_pDisabledImage) m_pDisabledImage->setVisible(showDisabled);
}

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
    engine::MenuItem::setEnabled(enabled);
    if (engine::SpriteFrame* frame = frameOf(m_pNormalImage)) {
        frame->retain();
        setNormalSpriteFrame(frame);
        frame->release();
    }
    updateImagesVisibility();
}

void ZDMenuItemImage::setNormalScale(float scale) {
    if (m_pNormalImage) m_pNormalImage->setScale(scale);
}

void ZDMenuItemImage::selected() {
    engine::MenuItem::selected();
    updateImagesVisibility();
    setNormalScale(kPressedScale);
}

void ZDMenuItemImage::unselected() {
    engine::MenuItem::unselected();
    updateImagesVisibility();
    setNormalScale(1.0f);
}

void ZDMenuItemImage::activate() {
    retain();
    engine::MenuItem::activate();
    setNormalScale(1.0f);
    release();
}

void ZDMenuItemImage::runLoadingFls(float duration) {
    engine::SpriteFrame* disabled = frameOf(m_pDisabledImage);
    if (!disabled) return;
    addCoolDownSweep(this, engine::Sprite::createWithSpriteFrame(disabled), 240, 99, duration);
    addCoolDownSweep(this, engine::Sprite::createWithSpriteFrameName(kCoolDownBase), 80, -1, duration);
}
