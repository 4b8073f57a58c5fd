/*
 * Wraps a generated pixel buffer in a texture and a frame and registers it by name, so tests can
 * play animations without image files.
 */
#pragma once
// Sprite frames made in memory: one flat-coloured picture per name, in the frame catalog.
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/FrameCatalog.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"

// The colour goes in as premultiplied, so a caller who passes an alpha below 255 has to scale red,
// green and blue by it first.
inline engine::SpriteFrame* addFlatFrame(const std::string& name, int width, int height,
                                         engine::Rgba color = {200, 40, 40, 255}) {
    std::vector<uint8_t> pixels;
    pixels.reserve(static_cast<size_t>(width) * height * 4);
    for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), {color.r, color.g, color.b, color.a});
    engine::Texture* texture = engine::Texture::createWithPremultipliedPixels(width, height, pixels);
    engine::SpriteFrame* frame = engine::SpriteFrame::create(texture);
    engine::FrameCatalog::shared().addFrame(frame, name);
    return frame;
}
