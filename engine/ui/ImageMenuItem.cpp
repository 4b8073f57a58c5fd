/*
 * Keeps up to three picture nodes as children of a menu item and shows them by toggling
 * visibility. Each setter swaps its slot through replaceImage() and then refreshes the visibility,
 * as do the overrides that change the selected or enabled state. The normal picture also fixes the
 * item's size, on which the centring of all three depends.
 */
#include "engine/ui/ImageMenuItem.h"

#include "engine/render/FrameCatalog.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {

// Atlas frames first, so buttons drawn from the atlases need no file of their own.
Node* pictureOf(const std::string& name) {
    if (name.empty()) return nullptr;
    if (FrameCatalog::shared().hasFrame(name)) return Sprite::createWithSpriteFrameName(name);
    return Sprite::create(name);
}

}  // namespace

ImageMenuItem* ImageMenuItem::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback) {
    return makeAutoreleased<ImageMenuItem>(normal, selected, disabled, std::move(callback));
}

bool ImageMenuItem::init(const std::string& normal, const std::string& selected, const std::string& disabled,
                         Callback callback) {
    if (!MenuItem::init(std::move(callback))) return false;
    // The normal picture goes first because it sets the size the other two are centred in.
    setNormalImage(pictureOf(normal));
    setSelectedImage(pictureOf(selected));
    setDisabledImage(pictureOf(disabled));
    return true;
}

void ImageMenuItem::centre(Node* image) {
    const Size size = getContentSize();
    image->setPosition(size.width * 0.5f, size.height * 0.5f);
}

void ImageMenuItem::replaceImage(Node*& slot, Node* image) {
    // Setting the same node again must stop here: removing it first could destroy it before it is
    // added back.
    if (slot == image) return;
    if (slot) removeChild(slot);
    slot = image;
    if (!image) return;
    image->setAnchorPoint({0.5f, 0.5f});
    centre(image);
    addChild(image);
}

void ImageMenuItem::setNormalImage(Node* image) {
    // The size has to change before replaceImage(), which centres by it: a 60 by 20 picture lands
    // at (30, 10).
    if (image) setContentSize(image->getContentSize());
    replaceImage(m_normalImage, image);
    // The other pictures were centred for the previous size.
    for (Node* other : {m_selectedImage, m_disabledImage})
        if (other) centre(other);
    updateImagesVisibility();
}

void ImageMenuItem::setSelectedImage(Node* image) {
    replaceImage(m_selectedImage, image);
    updateImagesVisibility();
}

void ImageMenuItem::setDisabledImage(Node* image) {
    replaceImage(m_disabledImage, image);
    updateImagesVisibility();
}

void ImageMenuItem::updateImagesVisibility() {
    // At most one of these two flags is true, since one needs the item disabled and the other
    // enabled; with neither, the normal picture shows.
    const bool showDisabled = !isEnabled() && m_disabledImage;
    const bool showSelected = isEnabled() && isSelected() && m_selectedImage;
    if (m_normalImage) m_normalImage->setVisible(!showDisabled && !showSelected);
    if (m_selectedImage) m_selectedImage->setVisible(showSelected);
    if (m_disabledImage) m_disabledImage->setVisible(showDisabled);
}

void ImageMenuItem::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void ImageMenuItem::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void ImageMenuItem::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

}  // namespace engine
