#pragma once
// The draw-command queue of both renderers. Nodes queue commands during the scene walk; at the end
// of the frame the commands are ordered by global z (stable, so equal values keep the walk order),
// cut into draw calls (consecutive quads and triangles with the same texture, shader and blend
// become one) and handed to the renderer to play back. Draw counts measured on the null renderer
// therefore hold on the GL one.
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

    // Design-space size that the frame shows and the window rectangle it is drawn into.
    void setViewport(Size visibleSize, Rect windowRect) override = 0;
    void beginFrame(Rgba clearColor) final;
    // Orders everything queued since beginFrame by global z (stable) and plays it back. Commands
    // that a custom command queues while the frame plays back are dropped with a log line.
    void endFrame() final;

    void submitQuad(const Quad& quad, Texture* texture, ShaderProgram* shader, BlendFunc blend, float globalZ);
    // Indexed triangles (radial progress, particles, custom shapes); texture may be null (flat colour).
    void submitTriangles(const Vertex* vertices, size_t vertexCount, const uint16_t* indices, size_t indexCount,
                         Texture* texture, ShaderProgram* shader, BlendFunc blend, float globalZ);
    // Arbitrary work played back in order with the quads (custom shaders, own GL calls).
    void submitCustom(float globalZ, std::function<void(Renderer&)> command);
    // Clipping for scrolling views: everything queued between push and pop is cut to the
    // world-space rectangle.
    void pushClip(const Rect& worldRect, float globalZ);
    void popClip(float globalZ);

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
    enum class CommandKind : uint8_t { Quad, Triangles, Custom, PushClip, PopClip };
    struct Command {
        float z;
        CommandKind kind;
        BlendFunc blend;
        Texture* texture;
        ShaderProgram* shader;
        uint32_t first;  // quads/triangles: first vertex; custom: function index; clip: rectangle index
        uint32_t vertexCount;
        uint32_t firstIndex;
        uint32_t indexCount;
    };
    static_assert(sizeof(Command) <= 48, "the queue is walked several times a frame");
    // Everything one frame queued. Two of them take turns, so their buffers are kept from frame
    // to frame and a custom command that queues more during playback cannot touch the one playing.
    struct FrameQueue {
        std::vector<Command> commands;
        std::vector<Vertex> vertices;
        std::vector<uint16_t> indices;  // triangles only, relative to their command's first vertex
        std::vector<std::function<void(Renderer&)>> custom;
        std::vector<Rect> clipRects;
        void clear();
    };
    // The frame in playback order, cut into steps. A Draw step is one draw call: the commands
    // order[begin..end) share texture, shader and blend and stay within 16-bit indices.
    enum class StepKind : uint8_t { Draw, Custom, PushClip, PopClip };
    struct Step {
        StepKind kind;
        uint32_t begin, end;  // into playbackOrder()
        uint32_t vertexCount;
    };

    // Clears the surface at the start of a frame.
    virtual void clearFrame(Rgba clearColor) = 0;
    // Plays the steps of the frame; runs the custom commands through runCustom.
    virtual void playBack(const FrameQueue& frame, const std::vector<Step>& steps) = 0;

    void runCustom(const FrameQueue& frame, const Command& command) { frame.custom[command.first](*this); }
    const std::vector<uint32_t>& playbackOrder() const { return m_order; }
    // The last frame, as played (kept until the next endFrame).
    const FrameQueue& playedFrame() const { return m_playing; }

    // Off: every quad or triangle command is its own draw call.
    bool m_batching = true;
    RenderStats m_currentStats;
    RenderStats m_lastStats;
    float m_projection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

private:
    void orderByGlobalZ();
    void cutSteps();
    // Whether command `next` joins the draw call that `run` started and that holds runVertices so
    // far: same texture, shader and blend (a null shader is its own key), within 16-bit indices.
    bool joinsDrawCall(const Command& run, size_t runVertices, const Command& next) const;

    FrameQueue m_queue;
    FrameQueue m_playing;
    std::vector<uint32_t> m_order;
    std::vector<uint64_t> m_sortKeys;
    std::vector<Step> m_steps;
};

}  // namespace engine
