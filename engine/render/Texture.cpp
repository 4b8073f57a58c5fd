/*
 * Keeps a picture's size and, with a GL context loaded, creates and deletes the GL texture that
 * holds its pixels. The two public creators check the buffer and pass it to createFromPixels(),
 * which uploads it at once; the pixels are not kept afterwards. Each texture enters a shared
 * registry when constructed and leaves it when destroyed, which lets releaseAllDeviceObjects()
 * reach them all.
 */
#include "engine/render/Texture.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/render/GlApi.h"
#include "engine/render/Image.h"

namespace engine {

namespace {
// Every live texture, so a context going away can take their GL objects with it.
std::vector<Texture*>& registry() {
    // Never destroyed: textures may die during static destruction.
    static auto* textures = new std::vector<Texture*>();
    return *textures;
}
}  // namespace

Texture::Texture() { registry().push_back(this); }

Texture::~Texture() {
    if (m_glName && gl::isLoaded()) {
        GLuint name = m_glName;
        gl::api().DeleteTextures(1, &name);
    }
    auto& all = registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Texture* Texture::createWithPremultipliedPixels(int width, int height, const std::vector<uint8_t>& rgba) {
    // The buffer must hold four bytes per pixel, or the upload would read past its end. The cast
    // comes first so that the product is computed in size_t and not in int.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) return nullptr;
    return createFromPixels(width, height, rgba.data());
}

Texture* Texture::createFromPixels(int width, int height, const uint8_t* rgba) {
    auto* texture = new Texture();
    texture->m_width = width;
    texture->m_height = height;
    if (gl::isLoaded() && !texture->upload(rgba)) {
        // The destructor also deletes a GL name that upload() may have stored.
        texture->release();
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

Texture* Texture::createWithImage(Image image) {
    if (image.empty() || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) return nullptr;
    // The image was passed by value, so this changes the local copy and not the caller's pixels.
    if (!image.premultiplied) image::premultiply(image.rgba.data(), image.rgba.size());
    return createFromPixels(image.width, image.height, image.rgba.data());
}

bool Texture::upload(const uint8_t* rgba) {
    const gl::Api& g = gl::api();
    GLuint name = 0;
    g.GenTextures(1, &name);
    if (!name) {
        log::write("Texture: the driver gave no texture object");
        return false;
    }
    m_glName = name;
    g.BindTexture(GL_TEXTURE_2D, name);
    g.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    g.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, m_width, m_height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    applySampling();
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

// Works on the texture currently bound, so callers bind theirs first. Setting the minifying filter
// is required: GL's default expects mipmaps, and with level 0 alone the texture would be
// incomplete.
void Texture::applySampling() {
    const gl::Api& g = gl::api();
    const GLint filter = m_smooth ? GL_LINEAR : GL_NEAREST;
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

void Texture::setSmooth(bool smooth) {
    if (m_smooth == smooth) return;
    m_smooth = smooth;
    if (m_glName && gl::isLoaded()) {
        gl::api().BindTexture(GL_TEXTURE_2D, m_glName);
        applySampling();
    }
}

void Texture::releaseAllDeviceObjects() {
    for (Texture* texture : registry()) {
        if (texture->m_glName && gl::isLoaded()) {
            GLuint name = texture->m_glName;
            gl::api().DeleteTextures(1, &name);
        }
        // With the name at 0, the destructor will not later delete a name that by then may belong
        // to another context.
        texture->m_glName = 0;
    }
}

size_t Texture::liveCount() { return registry().size(); }

}  // namespace engine
