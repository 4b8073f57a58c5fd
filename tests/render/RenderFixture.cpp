/*
 * Opens one offscreen GL window per test suite, resets the stage around the tests, and offers
 * helpers to make textures and quads and to look at pixels. readFrame copies the frame into
 * m_pixels and pixelAt reads that copy, so readFrame has to be called again after each frame whose
 * pixels matter.
 */
#include "RenderFixture.h"

#include <cstdlib>

#include "engine/core/RefCounted.h"
#include "engine/core/Stage.h"
#include "engine/render/Texture.h"

using namespace engine;

SdlGlWindow* OffscreenGl::s_window = nullptr;

void OffscreenGl::SetUpTestSuite() {
    // The last argument keeps a driver already chosen in the environment. The variable must be set
    // before the window opens and SDL picks its driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    s_window = new SdlGlWindow();
    WindowSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.headless = true;
    ASSERT_TRUE(s_window->open(settings));
}

void OffscreenGl::TearDownTestSuite() {
    // Nodes and textures are let go while the window is still there, since deleting GL objects
    // needs a live context.
    Stage::instance().reset();
    ReleasePool::current().drain();
    delete s_window;
    s_window = nullptr;
}

void OffscreenGl::SetUp() {
    ASSERT_NE(s_window, nullptr);
    ASSERT_TRUE(s_window->isOpen());
    Stage::instance().setWindowSize({kWidth, kHeight});
    Stage::instance().setDesignResolution({kWidth, kHeight}, ResolutionPolicy::FixedHeight);
}

void OffscreenGl::TearDown() {
    Stage::instance().reset();
    ReleasePool::current().drain();
}

Texture* OffscreenGl::makeTexture(int width, int height, const std::vector<Rgba>& pixels) {
    std::vector<uint8_t> rgba;
    for (const Rgba& p : pixels) rgba.insert(rgba.end(), {p.r, p.g, p.b, p.a});
    Texture* texture = Texture::createWithPremultipliedPixels(width, height, rgba);
    // Nearest sampling keeps texel colours unmixed when a tiny texture is stretched.
    if (texture) texture->setSmooth(false);
    return texture;
}

Quad OffscreenGl::quad(Rect rect, Rgba color) {
    // The texture's v runs downwards, 1 at the bottom edge and 0 at the top, so the first pixel
    // row lands on top.
    return {{rect.minX(), rect.minY(), 0, color, 0, 1}, {rect.maxX(), rect.minY(), 0, color, 1, 1},
            {rect.minX(), rect.maxY(), 0, color, 0, 0}, {rect.maxX(), rect.maxY(), 0, color, 1, 0}};
}

void OffscreenGl::readFrame() { ASSERT_TRUE(renderer().readPixels(m_frameWidth, m_frameHeight, m_pixels)); }

Rgba OffscreenGl::pixelAt(int x, int yFromBottom) const {
    // Rows are stored from the top: in a frame 64 high, y 0 is row 63.
    const int row = m_frameHeight - 1 - yFromBottom;
    const uint8_t* p = m_pixels.data() + (static_cast<size_t>(row) * m_frameWidth + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

::testing::AssertionResult nearColor(Rgba actual, Rgba expected, int tolerance) {
    const int d[4] = {actual.r - expected.r, actual.g - expected.g, actual.b - expected.b, actual.a - expected.a};
    for (int v : d)
        if (std::abs(v) > tolerance)
            return ::testing::AssertionFailure()
                   << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << "," << int(actual.a)
                   << ") want (" << int(expected.r) << "," << int(expected.g) << "," << int(expected.b) << ","
                   << int(expected.a) << ")";
    return ::testing::AssertionSuccess();
}
