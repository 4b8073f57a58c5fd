#pragma once
// A picture the renderer can draw: its size in pixels and, when a GL context is loaded, the GL
// texture object holding it. Without a context (the null renderer) only the size is kept.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/RefCounted.h"

namespace engine {

struct Image;

class Texture : public RefCounted {
public:
    // Premultiplied RGBA rows, top row first. Uploads at once when a GL context is loaded.
    // Autoreleased; null for an empty picture.
    static Texture* createWithPremultipliedPixels(int width, int height, const std::vector<uint8_t>& rgba);
    // A picture, premultiplied here unless it already is.
    static Texture* createWithImage(Image image);

    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    Size getContentSize() const { return {static_cast<float>(m_width), static_cast<float>(m_height)}; }
    // The GL texture object; 0 when there is no context.
    unsigned getGlName() const { return m_glName; }

    // Nearest-texel sampling for pixel art; linear by default.
    void setSmooth(bool smooth);
    bool isSmooth() const { return m_smooth; }

    // The file this texture was loaded from (the texture store's key); empty for made-up pictures.
    const std::string& getFileName() const { return m_fileName; }
    void setFileName(const std::string& name) { m_fileName = name; }

    // Called while a context is still current, before it goes: every texture drops its GL object.
    static void releaseAllDeviceObjects();
    static size_t liveCount();

    Texture();

protected:
    ~Texture() override;

private:
    static Texture* createFromPixels(int width, int height, const uint8_t* rgba);
    bool upload(const uint8_t* rgba);
    void applySampling();

    int m_width = 0;
    int m_height = 0;
    unsigned m_glName = 0;
    bool m_smooth = true;
    std::string m_fileName;
};

}  // namespace engine
