/*
 * Builds solid, opaque white pictures in memory and registers them by name in the shared frame
 * catalogue; 255 in all four channels is valid as premultiplied colour.
 */
#include "TestPictures.h"

#include <vector>

#include "engine/render/FrameCatalog.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"

namespace uitest {

engine::Texture* makeTexture(int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 255);
    return engine::Texture::createWithPremultipliedPixels(width, height, pixels);
}

void addFrame(const std::string& name, int width, int height) {
    engine::FrameCatalog::shared().addFrame(engine::SpriteFrame::create(makeTexture(width, height)), name);
}

}  // namespace uitest
