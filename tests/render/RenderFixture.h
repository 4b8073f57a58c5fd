#pragma once
// An offscreen GL window shared by a test suite, and small helpers to draw and read pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/window/SdlGlWindow.h"
#include "engine/render/GlRenderer.h"

namespace engine {
class Texture;
}

class OffscreenGl : public ::testing::Test {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 64;

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    static engine::GlRenderer& renderer() { return s_window->renderer(); }
    static engine::SdlGlWindow& window() { return *s_window; }

    // A w x h texture of one opaque colour per pixel, given row by row from the top.
    static engine::Texture* makeTexture(int width, int height, const std::vector<engine::Rgba>& pixels);
    static engine::Quad quad(engine::Rect rect, engine::Rgba color = {});

    void readFrame();
    engine::Rgba pixelAt(int x, int yFromBottom) const;

    int m_frameWidth = 0, m_frameHeight = 0;
    std::vector<uint8_t> m_pixels;

private:
    static engine::SdlGlWindow* s_window;
};

// True when every channel is within `tolerance`.
::testing::AssertionResult nearColor(engine::Rgba actual, engine::Rgba expected, int tolerance = 2);
