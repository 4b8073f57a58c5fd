// The null renderer counts draw calls as the batched renderer would send them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "engine/core/Scene.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// Queues draw commands between beginFrame and endFrame and checks the statistics and command list
// the renderer keeps for that frame. Commands are played in endFrame, sorted by global z with ties
// in submission order, and neighbours with equal texture, shader and blend count as one draw call.
// Table rows of this type are turned into renderer calls by the fixture's submit(); other tests
// call the renderer directly or let a scene fill it.
struct Submit {
    enum Kind { QuadCmd, TrianglesCmd, CustomCmd, ClipCmd } kind;
    char texture;   // 'A', 'B' or 0 for none
    char shader;    // 's', 't' or 0 for the default
    bool additive;  // blend
    float z;
};

// The expected totals are for the whole frame: a quad adds 4 vertices, a triangle submission here
// adds 3, and a clip adds neither vertices nor a draw call of its own.
struct BatchCase {
    const char* label;
    std::vector<Submit> submits;
    unsigned drawCalls, vertices;
};

class NullRendererTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the harness already exists when the textures are
    // made. The extra reference keeps them valid until the destructor, however many frames a test
    // steps.
    NullRendererTest() {
        for (Texture*& texture : textures) {
            texture = Texture::createWithPremultipliedPixels(1, 1, {255, 255, 255, 255});
            texture->retain();
        }
    }
    // The body runs before the members are destroyed, so the textures are released while the
    // harness is still up.
    ~NullRendererTest() override {
        for (Texture* texture : textures) texture->release();
    }

    // Shader programs are only compared by address here, never used.
    ShaderProgram* shader(char name) {
        // 's' maps to the first token and 't' to the second, giving two distinct addresses; 0
        // gives null, the default shader. Another letter would index outside the array.
        return name ? reinterpret_cast<ShaderProgram*>(&shaderTokens[name - 's']) : nullptr;
    }
    Texture* texture(char name) { return name ? textures[name - 'A'] : nullptr; }

    void submit(NullRenderer& r, const Submit& s) {
        // The additive blend only has to differ from the default one, since a differing blend ends
        // a run.
        const BlendFunc blend = s.additive ? BlendFunc{0x0302, 1} : BlendFunc{};
        // Static, so the arrays outlive this call: the commands are played later, in endFrame.
        static const Vertex vertices[3];
        static const uint16_t indices[3] = {0, 1, 2};
        switch (s.kind) {
        case Submit::QuadCmd: r.submitQuad(Quad{}, texture(s.texture), shader(s.shader), blend, s.z); break;
        case Submit::TrianglesCmd:
            r.submitTriangles(vertices, 3, indices, 3, texture(s.texture), shader(s.shader), blend, s.z);
            break;
        // The callback reports one draw call and 4 vertices for itself, which is why a quad, a
        // custom command and a quad total 3 calls and 12 vertices.
        case Submit::CustomCmd: r.submitCustom(s.z, [](Renderer& self) { self.addStats(1, 4); }); break;
        case Submit::ClipCmd:
            // Nothing is drawn between push and pop, yet the pair still separates the quads before
            // and after it.
            r.pushClip({0, 0, 10, 10}, s.z);
            r.popClip(s.z);
            break;
        }
    }

    Texture* textures[2] = {};
    int shaderTokens[2] = {};
    // Last, so it is torn down before the state above.
    qmtest::Harness h;
};

TEST_F(NullRendererTest, OneDrawCallPerRunOfSameTextureShaderAndBlend) {
    using S = Submit;
    // In "global z regroups" the B quad at z 1 moves last, so the play order is A, A, B and two
    // calls suffice. In "global z splits" the order is reversed to A, B, A, which still needs
    // three.
    const BatchCase cases[] = {
        {"one texture", {{S::QuadCmd, 'A', 0, false, 0}, {S::QuadCmd, 'A', 0, false, 0}, {S::QuadCmd, 'A', 0, false, 0}}, 1, 12},
        {"alternating textures", {{S::QuadCmd, 'A', 0, false, 0}, {S::QuadCmd, 'B', 0, false, 0}, {S::QuadCmd, 'A', 0, false, 0}}, 3, 12},
        {"global z regroups", {{S::QuadCmd, 'A', 0, false, 0}, {S::QuadCmd, 'B', 0, false, 1}, {S::QuadCmd, 'A', 0, false, 0}}, 2, 12},
        {"global z splits", {{S::QuadCmd, 'A', 0, false, 2}, {S::QuadCmd, 'B', 0, false, 1}, {S::QuadCmd, 'A', 0, false, 0}}, 3, 12},
        {"blend splits", {{S::QuadCmd, 'A', 0, false, 0}, {S::QuadCmd, 'A', 0, true, 0}}, 2, 8},
        {"shader splits", {{S::QuadCmd, 'A', 's', false, 0}, {S::QuadCmd, 'A', 't', false, 0}, {S::QuadCmd, 'A', 't', false, 0}}, 2, 12},
        {"custom command breaks the run and counts itself",
         {{S::QuadCmd, 'A', 0, false, 0}, {S::CustomCmd, 0, 0, false, 0}, {S::QuadCmd, 'A', 0, false, 0}}, 3, 12},
        {"clip breaks the run", {{S::QuadCmd, 'A', 0, false, 0}, {S::ClipCmd, 0, 0, false, 0}, {S::QuadCmd, 'A', 0, false, 0}}, 2, 8},
        {"untextured triangles join their run", {{S::TrianglesCmd, 0, 0, false, 0}, {S::TrianglesCmd, 0, 0, false, 0}}, 1, 6},
        {"nothing", {}, 0, 0},
    };
    NullRenderer& renderer = h.renderer();
    // One renderer serves all rows, so each beginFrame must start the counts afresh; the empty
    // last row expects zeroes right after a row that drew.
    for (const BatchCase& c : cases) {
        renderer.beginFrame({});
        for (const Submit& s : c.submits) submit(renderer, s);
        renderer.endFrame();
        EXPECT_EQ(renderer.lastFrameStats().drawCalls, c.drawCalls) << c.label;
        EXPECT_EQ(renderer.lastFrameStats().vertices, c.vertices) << c.label;
    }
}

TEST_F(NullRendererTest, RunsSplitWhereSixteenBitIndicesEnd) {
    NullRenderer& renderer = h.renderer();
    // 16-bit indices reach 65536 vertices, or 16384 quads of 4. One more quad opens a second draw
    // call, and 40000 quads make 160000 vertices, which need three.
    for (auto [quads, drawCalls] : {std::pair{16384u, 1u}, std::pair{16385u, 2u}, std::pair{40000u, 3u}}) {
        renderer.beginFrame({});
        for (unsigned i = 0; i < quads; ++i) renderer.submitQuad(Quad{}, textures[0], nullptr, {}, 0);
        renderer.endFrame();
        EXPECT_EQ(renderer.lastFrameStats().drawCalls, drawCalls) << quads;
        EXPECT_EQ(renderer.lastFrameStats().vertices, quads * 4) << quads;
    }
}

TEST_F(NullRendererTest, PlaybackIsStableInGlobalZAndRunsCustomCommandsInPlace) {
    NullRenderer& renderer = h.renderer();
    std::vector<std::string> order;
    renderer.beginFrame({});
    renderer.submitCustom(1, [&](Renderer&) { order.push_back("z1-first"); });
    renderer.submitQuad(Quad{}, textures[0], nullptr, {}, 5);
    renderer.submitCustom(-1, [&](Renderer&) { order.push_back("z-1"); });
    renderer.submitCustom(1, [&](Renderer&) { order.push_back("z1-second"); });
    renderer.endFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"z-1", "z1-first", "z1-second"}));
    const auto& commands = renderer.lastFrameCommands();
    ASSERT_EQ(commands.size(), 4u);
    // The quad was submitted second, but its z of 5 puts it last. Custom commands stay in the list
    // too, so all four are counted.
    EXPECT_EQ(commands.back().kind, NullRenderer::CommandKind::Quad);
    EXPECT_EQ(renderer.lastFrameStats().commands, 4u);
    EXPECT_FALSE(renderer.drawsPixels());
}

TEST_F(NullRendererTest, OrderByGlobalZIsStableAcrossSignsAndZeroes) {
    NullRenderer& renderer = h.renderer();
    // (z, tag): the tag is the vertex x, so the played order can be read back.
    const std::pair<float, float> submitted[] = {{0.f, 1}, {-2.5f, 2}, {-0.f, 3}, {1e9f, 4}, {-2.5f, 5},
                                                 {0.f, 6}, {-1e9f, 7}, {3.f, 8},  {-0.f, 9}};
    renderer.beginFrame({});
    for (auto [z, tag] : submitted) {
        Quad q;
        // The tag travels in a field that sorting ignores.
        q.bottomLeft.x = tag;
        renderer.submitQuad(q, textures[0], nullptr, {}, z);
    }
    renderer.endFrame();
    std::vector<float> played;
    for (const auto& command : renderer.lastFrameCommands()) played.push_back(command.quad.bottomLeft.x);
    // Negative and positive zero must compare equal, so tags 1, 3, 6 and 9 keep their submission
    // order; ordering by the sign bit would pull 3 and 9 ahead. The two entries at -2.5 likewise
    // stay as 2, 5.
    EXPECT_EQ(played, (std::vector<float>{7, 2, 5, 1, 3, 6, 9, 8, 4}));
}

TEST_F(NullRendererTest, CommandsQueuedDuringPlaybackNeverReachAFrame) {
    NullRenderer& renderer = h.renderer();
    renderer.beginFrame({});
    renderer.submitCustom(0, [this](Renderer& r) {
        // Runs while endFrame is playing the queue. Of these quads none may join the current
        // frame, which keeps its two commands, nor the empty frame that follows.
        for (int i = 0; i < 1000; ++i) r.submitQuad(Quad{}, textures[1], nullptr, {}, 0);
    });
    renderer.submitQuad(Quad{}, textures[0], nullptr, {}, 0);
    renderer.endFrame();
    ASSERT_EQ(renderer.lastFrameCommands().size(), 2u);
    EXPECT_EQ(renderer.lastFrameCommands()[1].texture, textures[0]);
    renderer.beginFrame({});
    renderer.endFrame();
    EXPECT_TRUE(renderer.lastFrameCommands().empty());
    EXPECT_EQ(renderer.lastFrameStats().drawCalls, 0u);
}

TEST_F(NullRendererTest, SpritesOfOneTextureInASceneBatch) {
    Scene* scene = Scene::create();
    for (int i = 0; i < 5; ++i) scene->addChild(Sprite::createWithTexture(textures[0]));
    h.runScene(scene);
    // runScene has already drawn a frame, so the statistics can be read without a step. Five quads
    // of one texture make one call and 5 * 4 = 20 vertices.
    EXPECT_EQ(h.renderer().lastFrameStats().drawCalls, 1u);
    EXPECT_EQ(h.renderer().lastFrameStats().vertices, 20u);

    // One sprite of another texture in the middle of the tree splits the run.
    scene->addChild(Sprite::createWithTexture(textures[1]), 0);
    scene->addChild(Sprite::createWithTexture(textures[0]), 0);
    h.step();
    // The order is now five of the first texture, one of the second, then one of the first: three
    // runs.
    EXPECT_EQ(h.renderer().lastFrameStats().drawCalls, 3u);
    // ... unless its global z lifts it above all the others.
    scene->getChildren()[5]->setGlobalZOrder(1);
    h.step();
    // Index 5 is still the odd sprite, as global z changes the play order and not the child list.
    // Played last, it leaves six matching sprites in one run and itself in another.
    EXPECT_EQ(h.renderer().lastFrameStats().drawCalls, 2u);
    // Hidden sprites queue nothing.
    scene->getChildren()[5]->setVisible(false);
    h.step();
    EXPECT_EQ(h.renderer().lastFrameStats().drawCalls, 1u);
    // Six visible sprites remain, so 6 * 4 = 24 vertices.
    EXPECT_EQ(h.renderer().lastFrameStats().vertices, 24u);
}

TEST_F(NullRendererTest, StageHandsTheViewportToTheRenderer) {
    EXPECT_EQ(h.renderer().visibleSize(), h.stage().getVisibleSize());
    EXPECT_EQ(h.renderer().windowRect(), h.stage().getViewportRect());
    // The visible area maps onto clip space -1..1.
    const float* m = h.renderer().projection();
    const Size size = h.renderer().visibleSize();
    // Entries 0 and 5 scale x and y, 12 and 13 shift them. The right edge, x = width, must land on
    // 1 and the left edge, x = 0, on the shift alone, -1, so entry 0 works out as 2 / width.
    EXPECT_NEAR(m[0] * size.width + m[12], 1, 1e-6);
    EXPECT_NEAR(m[5] * size.height + m[13], 1, 1e-6);
    EXPECT_NEAR(m[12], -1, 1e-6);
}

}  // namespace
