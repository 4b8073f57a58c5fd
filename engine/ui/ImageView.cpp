/*
 * Wraps one picture in a widget: loading it sets the content size, and drawing fills the current
 * content size with it, so a later resize stretches the picture.
 */
#include "engine/ui/ImageView.h"

namespace engine {

ImageView* ImageView::create(const std::string& name, PictureSource source) {
    auto* view = new ImageView();
    if (!view->init(name, source)) {
        view->release();
        return nullptr;
    }
    return autoreleased(view);
}

bool ImageView::init(const std::string& name, PictureSource source) {
    Widget::init();
    loadPicture(name, source);
    return true;
}

void ImageView::loadPicture(const std::string& name, PictureSource source) {
    m_picture.load(name, source);
    // An empty picture leaves the earlier size in place, so layout does not collapse.
    if (!m_picture.empty()) setContentSize(m_picture.size());
}

void ImageView::draw(Renderer& renderer, const Affine& world) {
    const Size size = getContentSize();
    m_picture.draw(renderer, world, Rect(0, 0, size.width, size.height), getDisplayedColor(), getDisplayedOpacity(),
                   getGlobalZOrder());
}

}  // namespace engine
