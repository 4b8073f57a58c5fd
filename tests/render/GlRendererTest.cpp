/*
 * Draws small scenes through the GL renderer into a 64 by 64 offscreen window and checks the frame
 * statistics, the pixels, or both. Commands submitted after beginFrame are queued, then ordered by
 * global z and merged into draw calls when endFrame plays them, so results are looked at only
 * after that call. The batching test plays the same command string into a NullRenderer, whose
 * counts must agree. Pixel positions count from the bottom left, like the world coordinates of the
 * quads.
 */
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

const Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};
// Differs from each drawing colour, so a pixel that nothing covered can be told from a drawn one.
const Rgba kClear{10, 20, 30, 255};

}  // namespace

class GlRendererTest : public OffscreenGl {
protected:
    // Plays the commands into `target`; the null renderer must count what the GL one draws.
    static void play(Renderer& target, const std::string& commands, Texture* a, Texture* b) {
        // All three vertices are equal, so the triangle has no area; it is here to be counted, not
        // seen.
        const Vertex triangle[3] = {};
        const uint16_t indices[3] = {0, 1, 2};
        const Quad q = quad({0, 0, 8, 8});
        target.beginFrame({10, 20, 30, 255});
        float z = 0;
        for (char token : commands) {
            switch (token) {
            case 'A': target.submitQuad(q, a, nullptr, BlendFunc::premultiplied, z); break;
            case 'B': target.submitQuad(q, b, nullptr, BlendFunc::premultiplied, z); break;
            case 'a': target.submitQuad(q, a, nullptr, BlendFunc::additive, z); break;
            case 'S': target.submitQuad(q, a, ShaderProgram::textured(), BlendFunc::premultiplied, z); break;
            case 'T': target.submitTriangles(triangle, 3, indices, 3, a, nullptr, BlendFunc::premultiplied, z); break;
            case 'C': target.submitCustom(z, [](Renderer&) {}); break;
            case '[': target.pushClip({0, 0, 4, 4}, z); break;
            case ']': target.popClip(z); break;
            // Any character without a case of its own is taken as a digit, so command strings may
            // hold only the listed tokens and 0 to 9. The z stays in force until the next digit.
            default: z = static_cast<float>(token - '0'); break;
            }
        }
        target.endFrame();
    }
};

struct BatchCase {
    // A quad of texture A, B quad of texture B, a: A additive, S: A with the stock shader named,
    // T: triangles of A,
    // C: custom command, [ ]: push / pop a clip. Digits set the global z of what follows.
    std::string commands;
    bool batching;
    unsigned drawCalls;
};

TEST_F(GlRendererTest, DrawCallsFollowRunsOfTextureShaderAndBlend) {
    Texture* a = makeTexture(1, 1, {kRed});
    Texture* b = makeTexture(1, 1, {kBlue});
    // A draw call covers a run with equal texture, shader and blend mode. AABA has the runs AA, B
    // and A, so 3. In A1B0A1B sorting by z brings both A (z 0) before both B (z 1), so 2. Naming
    // the stock shader breaks a run, quads and triangles share one, and a custom command splits
    // its neighbours without counting as a call itself.
    const BatchCase cases[] = {
        {"", true, 0},        {"AAAA", true, 1},    {"AAAA", false, 4}, {"AABA", true, 3},
        {"AaA", true, 3},     {"ASSA", true, 3},    {"AAT", true, 1},   {"TT", true, 1},
        {"ACA", true, 2},     {"A[A]A", true, 3},   {"A1B0A1B", true, 2}, {"1A0B", true, 2},
    };
    for (const BatchCase& c : cases) {
        renderer().setBatching(c.batching);
        play(renderer(), c.commands, a, b);
        EXPECT_EQ(renderer().lastFrameStats().drawCalls, c.drawCalls) << c.commands << " batching " << c.batching;
        // The null renderer is created fresh and its batching is never switched off, so it is
        // compared only on rows that batch.
        if (!c.batching) continue;
        NullRenderer counter;
        play(counter, c.commands, a, b);
        EXPECT_EQ(counter.lastFrameStats().drawCalls, c.drawCalls) << c.commands << " on the null renderer";
        EXPECT_EQ(counter.lastFrameStats().vertices, renderer().lastFrameStats().vertices) << c.commands;
    }
    // The renderer is shared by the tests of the suite, so the switch has to be put back.
    renderer().setBatching(true);
}

TEST_F(GlRendererTest, LongRunsSplitAtTheIndexLimit) {
    Texture* a = makeTexture(1, 1, {kRed});
    renderer().beginFrame(kClear);
    // 20000 quads have 80000 vertices, more than the 65536 that 16-bit indexes can address but
    // less than twice as many, so a single run needs two draw calls.
    for (int i = 0; i < 20000; ++i) renderer().submitQuad(quad({0, 0, 1, 1}), a, nullptr, BlendFunc::premultiplied, 0);
    renderer().endFrame();
    EXPECT_EQ(renderer().lastFrameStats().drawCalls, 2u);
    EXPECT_EQ(renderer().lastFrameStats().vertices, 80000u);
    EXPECT_EQ(renderer().lastFrameStats().commands, 20000u);
}

TEST_F(GlRendererTest, HigherGlobalZDrawsOnTopAndEqualZKeepsSubmissionOrder) {
    renderer().beginFrame(kClear);
    const Rect left{0, 0, 32, 64}, right{32, 0, 32, 64};
    // Red is submitted first but has the higher z, so it must end up over blue on the left. On the
    // right both quads have z 0 and the later one, green, wins.
    renderer().submitQuad(quad(left, kRed), nullptr, nullptr, BlendFunc::premultiplied, 1);
    renderer().submitQuad(quad(left, kBlue), nullptr, nullptr, BlendFunc::premultiplied, 0);
    renderer().submitQuad(quad(right, kBlue), nullptr, nullptr, BlendFunc::premultiplied, 0);
    renderer().submitQuad(quad(right, kGreen), nullptr, nullptr, BlendFunc::premultiplied, 0);
    renderer().endFrame();
    readFrame();
    EXPECT_TRUE(nearColor(pixelAt(16, 32), kRed));
    EXPECT_TRUE(nearColor(pixelAt(48, 32), kGreen));
}

TEST_F(GlRendererTest, TexturedTintedAndBlendedPixels) {
    // 2x2 picture scaled over the left half, nearest sampling: each texel covers 16x32 pixels.
    Texture* picture = makeTexture(2, 2, {kRed, kGreen, kBlue, kWhite});
    // Premultiplied half-transparent white over the clear colour.
    Texture* veil = makeTexture(1, 1, {{128, 128, 128, 128}});
    renderer().beginFrame(kClear);
    renderer().submitQuad(quad({0, 0, 32, 64}), picture, nullptr, BlendFunc::premultiplied, 0);
    // The whole picture is squeezed into the top right quarter here, so each texel covers 16 by 16
    // pixels.
    renderer().submitQuad(quad({32, 32, 32, 32}, {128, 128, 128, 255}), picture, nullptr, BlendFunc::premultiplied, 0);
    renderer().submitQuad(quad({32, 0, 32, 32}), veil, nullptr, BlendFunc::premultiplied, 0);
    renderer().endFrame();
    readFrame();
    ASSERT_EQ(m_frameWidth, kWidth);
    ASSERT_EQ(m_frameHeight, kHeight);
    EXPECT_TRUE(nearColor(pixelAt(8, 48), kRed));
    EXPECT_TRUE(nearColor(pixelAt(24, 48), kGreen));
    EXPECT_TRUE(nearColor(pixelAt(8, 16), kBlue));
    EXPECT_TRUE(nearColor(pixelAt(24, 16), kWhite));
    // The vertex colour tints: the top row (red, green) at half brightness.
    EXPECT_TRUE(nearColor(pixelAt(56, 56), {0, 128, 0, 255}));
    EXPECT_TRUE(nearColor(pixelAt(40, 56), {128, 0, 0, 255}));
    // Premultiplied blending adds the veil to what is left of the background: 128 + 10 * (1 -
    // 128/255) is about 133, and 20 and 30 give 138 and 143 in the same way.
    EXPECT_TRUE(nearColor(pixelAt(48, 16), {133, 138, 143, 255}));
}

TEST_F(GlRendererTest, ClipCutsEverythingBetweenPushAndPop) {
    renderer().beginFrame(kClear);
    renderer().pushClip({0, 0, 16, 64}, 0);
    renderer().submitQuad(quad({0, 0, 64, 64}, kGreen), nullptr, nullptr, BlendFunc::premultiplied, 0);
    renderer().pushClip({8, 0, 48, 32}, 0);  // nested clips intersect
    renderer().submitQuad(quad({0, 0, 64, 64}, kBlue), nullptr, nullptr, BlendFunc::premultiplied, 0);
    renderer().popClip(0);
    renderer().popClip(0);
    // Lies outside both clip rectangles, so it shows only if both pops took effect.
    renderer().submitQuad(quad({60, 60, 4, 4}, kRed), nullptr, nullptr, BlendFunc::premultiplied, 0);
    renderer().endFrame();
    readFrame();
    // The second clip, x 8 to 56 and y 0 to 32, leaves x 8 to 16 of the first one. Blue therefore
    // appears at (12, 16) but not at (4, 16), and (32, 16) stays clear although the inner
    // rectangle alone would include it.
    EXPECT_TRUE(nearColor(pixelAt(4, 48), kGreen));
    EXPECT_TRUE(nearColor(pixelAt(12, 16), kBlue));
    EXPECT_TRUE(nearColor(pixelAt(4, 16), kGreen));
    EXPECT_TRUE(nearColor(pixelAt(32, 16), kClear));
    EXPECT_TRUE(nearColor(pixelAt(62, 62), kRed));
}

TEST_F(GlRendererTest, CustomCommandsRunInZOrderWithTheFrameProjection) {
    std::vector<int> order;
    renderer().beginFrame(kClear);
    // Submitted in the order 2, 1 to show that z decides. The callbacks run inside endFrame, so
    // what they capture by reference must live until then.
    renderer().submitCustom(2, [&](Renderer& r) {
        order.push_back(2);
        r.addStats(5, 7);
    });
    renderer().submitCustom(1, [&](Renderer& r) {
        order.push_back(1);
        // (64, 64) in world space is the top-right corner of clip space.
        const float* m = r.projection();
        // The matrix is stored by columns: m[0] and m[5] scale, m[12] and m[13] shift.
        EXPECT_FLOAT_EQ(m[0] * 64 + m[12], 1);
        EXPECT_FLOAT_EQ(m[5] * 64 + m[13], 1);
    });
    renderer().submitQuad(quad({0, 0, 64, 64}, kGreen), nullptr, nullptr, BlendFunc::premultiplied, 3);
    renderer().endFrame();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // The 5 calls and 7 vertices reported through addStats are added to the quad's own 1 call and
    // 4 vertices.
    EXPECT_EQ(renderer().lastFrameStats().drawCalls, 6u);
    EXPECT_EQ(renderer().lastFrameStats().vertices, 11u);
    readFrame();
    EXPECT_TRUE(nearColor(pixelAt(32, 32), kGreen));
}

TEST_F(GlRendererTest, CustomShaderFromSourcesDraws) {
    ShaderProgram* shader = ShaderProgram::createFromSources(
        "attribute vec4 a_position; uniform mat4 u_MVPMatrix;\n"
        "void main() { gl_Position = u_MVPMatrix * a_position; }\n",
        "uniform vec4 u_paint; void main() { gl_FragColor = u_paint; }\n");
    ASSERT_NE(shader, nullptr);
    renderer().beginFrame(kClear);
    // The uniform is set from a command queued before the quad at the same z, so it runs first
    // during playback. Uniform values belong to the program and last until the quad is drawn with
    // it.
    renderer().submitCustom(0, [shader](Renderer&) {
        shader->use();
        shader->setUniform("u_paint", 0.f, 0.f, 1.f, 1.f);
    });
    renderer().submitQuad(quad({0, 0, 64, 64}), nullptr, shader, BlendFunc::premultiplied, 0);
    renderer().endFrame();
    readFrame();
    EXPECT_TRUE(nearColor(pixelAt(32, 32), kBlue));
}

TEST_F(GlRendererTest, QuadsQueuedByACustomCommandDuringPlaybackAreDroppedNotDrawn) {
    // Enough quads to move the queue's storage while the frame plays back.
    renderer().beginFrame(kClear);
    renderer().submitCustom(0, [](Renderer& r) {
        for (int i = 0; i < 5000; ++i) r.submitQuad(quad({0, 0, 64, 64}, kRed), nullptr, nullptr, BlendFunc::premultiplied, 0);
    });
    renderer().submitQuad(quad({0, 0, 64, 64}, kGreen), nullptr, nullptr, BlendFunc::premultiplied, 1);
    renderer().endFrame();
    // Only the custom command and the green quad count. Had the red quads been played after the
    // green one, the window would be red.
    EXPECT_EQ(renderer().lastFrameStats().commands, 2u);
    readFrame();
    EXPECT_TRUE(nearColor(pixelAt(32, 32), kGreen));
    // The next frame starts empty: nothing of the dropped quads shows up.
    renderer().beginFrame(kClear);
    renderer().endFrame();
    EXPECT_EQ(renderer().lastFrameStats().commands, 0u);
    EXPECT_EQ(renderer().lastFrameStats().drawCalls, 0u);
    readFrame();
    EXPECT_TRUE(nearColor(pixelAt(32, 32), kClear));
}

TEST_F(GlRendererTest, FramesOfDifferentSizesReuseTheStreamBuffers) {
    // A small frame after a large one must not draw stale vertices past its own.
    Texture* a = makeTexture(1, 1, {kRed});
    for (int quads : {3000, 1}) {
        renderer().beginFrame(kClear);
        for (int i = 0; i < quads; ++i)
            renderer().submitQuad(quad({0, 0, 64, 64}), a, nullptr, BlendFunc::premultiplied, 0);
        renderer().endFrame();
        EXPECT_EQ(renderer().lastFrameStats().vertices, static_cast<unsigned>(quads * 4));
    }
    // Both earlier frames covered the whole window in red, so leftover vertices from them would
    // show on the blue left half.
    renderer().beginFrame(kClear);
    renderer().submitQuad(quad({0, 0, 32, 64}, kBlue), nullptr, nullptr, BlendFunc::premultiplied, 0);
    renderer().submitQuad(quad({32, 0, 32, 64}), a, nullptr, BlendFunc::premultiplied, 0);
    renderer().endFrame();
    readFrame();
    EXPECT_TRUE(nearColor(pixelAt(16, 32), kBlue));
    EXPECT_TRUE(nearColor(pixelAt(48, 32), kRed));
}
