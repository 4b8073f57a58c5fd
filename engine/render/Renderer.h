#pragma once
// The draw-command queue. Nodes queue commands during the scene walk; at the end of the frame the
// commands are ordered by global z (stable, so equal values keep the walk order) and played back.
// Consecutive quads with the same texture, shader and blend become one draw call.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/FrameTarget.h"
#include "engine/core/Geometry.h"

namespace engine {

class Texture;
class ShaderProgram;

// One vertex as the shaders see it: position (3 floats), colour (4 normalised bytes), uv (2 floats).
struct Vertex {
    float x = 0, y = 0, z = 0;
    Rgba color;
    float u = 0, v = 0;
};
static_assert(sizeof(Vertex) == 24, "shaders read 24 bytes per vertex");

// A quad in world coordinates, in triangle-strip order.
struct Quad {
    Vertex bottomLeft, bottomRight, topLeft, topRight;
};

// The node-space rectangle from bottomLeft to topRight, taken to world space, in one colour;
// the uv points are the texture coordinates at those two corners.
Quad rectQuad(const Affine& world, Vec2 bottomLeft, Vec2 topRight, Rgba color, Vec2 uvBottomLeft = {},
              Vec2 uvTopRight = {});

// GL blend factors (GL_ONE, GL_SRC_ALPHA, ... values).
struct BlendFunc {
    uint32_t source = 1;            // GL_ONE
    uint32_t destination = 0x0303;  // GL_ONE_MINUS_SRC_ALPHA
    constexpr bool operator==(const BlendFunc&) const = default;
    static const BlendFunc premultiplied;  // ONE, ONE_MINUS_SRC_ALPHA
    static const BlendFunc straight;       // SRC_ALPHA, ONE_MINUS_SRC_ALPHA
    static const BlendFunc additive;       // SRC_ALPHA, ONE
};

// Colour of the vertices that draw a tint at an opacity: premultiplied blending wants the tint
// scaled by the opacity.
Rgba vertexColor(Rgb tint, uint8_t opacity, BlendFunc blend);

struct RenderStats {
    unsigned drawCalls = 0;
    unsigned vertices = 0;
    unsigned commands = 0;
};

class Renderer : public FrameTarget {
public:
    // 16-bit indices: a draw call addresses at most this many vertices.
    static constexpr size_t kMaxVerticesPerDraw = 65536;

    virtual ~Renderer() = default;

    Renderer& commands() final { return *this; }

    virtual void submitQuad(const Quad& quad, Texture* texture, ShaderProgram* shader, BlendFunc blend,
                            float globalZ) = 0;
    // Indexed triangles (radial progress, particles, custom shapes); texture may be null (flat colour).
    virtual void submitTriangles(const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                                 size_t indexCount, Texture* texture, ShaderProgram* shader,
                                 BlendFunc blend, float globalZ) = 0;
    // Arbitrary work played back in order with the quads (custom shaders, own GL calls).
    virtual void submitCustom(float globalZ, std::function<void(Renderer&)> command) = 0;
    // Clipping for scrolling views: everything queued between push and pop is cut to the
    // world-space rectangle.
    virtual void pushClip(const Rect& worldRect, float globalZ) = 0;
    virtual void popClip(float globalZ) = 0;

    // Counts of the last finished frame; custom commands add their own.
    const RenderStats& lastFrameStats() const { return m_lastStats; }
    void addStats(unsigned drawCalls, unsigned vertices) {
        m_currentStats.drawCalls += drawCalls;
        m_currentStats.vertices += vertices;
    }
    // World -> clip-space matrix of the current frame (column-major), for custom commands.
    const float* projection() const { return m_projection; }

    // True when the renderer draws real pixels (GL); the null renderer only counts.
    virtual bool drawsPixels() const = 0;
    // Reads the last frame as top-down RGBA rows; false when there are no pixels.
    virtual bool readPixels(int& width, int& height, std::vector<uint8_t>& rgba) { (void)width; (void)height; (void)rgba; return false; }

protected:
    // Whether a quad or triangle command joins the draw call that `run` started and that holds
    // runVertices so far: same texture, shader and blend, and still in reach of 16-bit indices.
    // Both renderers cut their runs here, so draw counts measured without a GPU hold on it.
    template <typename Command>
    static bool joinsDrawCall(const Command& run, size_t runVertices, const Command& next) {
        return run.texture == next.texture && run.shader == next.shader && run.blend == next.blend &&
               runVertices + next.vertexCount <= kMaxVerticesPerDraw;
    }

    RenderStats m_currentStats;
    RenderStats m_lastStats;
    float m_projection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

}  // namespace engine
