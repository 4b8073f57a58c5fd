#pragma once
// The GL renderer (GLES 2.0 or desktop GL 2.1): queues the frame's commands, orders them by global
// z and draws each run of quads and triangles that share texture, shader and blend with a single
// draw call. Runs are cut exactly where the null renderer cuts them (a null shader is its own key),
// so draw counts measured without a GPU hold on it.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class GlRenderer : public Renderer {
public:
    GlRenderer() = default;
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Needs loaded GL entry points and a current context; false (and a log line) otherwise.
    bool init();
    // Drops the buffers while the context is still current.
    void shutdown();

    // The framebuffer in pixels; the letterbox bars outside the viewport are cleared black.
    void setSurfaceSize(int width, int height);
    // Off: every quad is its own draw call (the naive path, for comparison).
    void setBatching(bool on) { m_batching = on; }
    bool isBatching() const { return m_batching; }

    void setViewport(Size visibleSize, Rect windowRect) override;
    void beginFrame(Rgba clearColor) override;
    void endFrame() override;

    void submitQuad(const Quad& quad, Texture* texture, ShaderProgram* shader, BlendFunc blend,
                    float globalZ) override;
    void submitTriangles(const Vertex* vertices, size_t vertexCount, const uint16_t* indices, size_t indexCount,
                         Texture* texture, ShaderProgram* shader, BlendFunc blend, float globalZ) override;
    void submitCustom(float globalZ, std::function<void(Renderer&)> command) override;
    void pushClip(const Rect& worldRect, float globalZ) override;
    void popClip(float globalZ) override;

    bool drawsPixels() const override { return true; }
    bool readPixels(int& width, int& height, std::vector<uint8_t>& rgba) override;

    // Custom commands that change GL state call this before returning so batches draw right again.
    void restoreState();

private:
    enum class Kind : uint8_t { Quad, Triangles, Custom, PushClip, PopClip };
    struct Command {
        float z;
        Kind kind;
        Texture* texture;
        ShaderProgram* shader;
        BlendFunc blend;
        uint32_t first;  // quads/triangles: first vertex; custom: index; clip: rectangle index
        uint32_t vertexCount;
        uint32_t firstIndex;
        uint32_t indexCount;
    };
    struct ScissorBox {
        int x, y, width, height;
    };

    ShaderProgram* resolveShader(Texture* texture, ShaderProgram* shader) const;
    void playBack();
    void appendToBatch(const Command& command);
    void flushBatch();
    void bindState(Texture* texture, ShaderProgram* shader, BlendFunc blend);
    void applyScissor();
    ScissorBox toWindow(const Rect& worldRect) const;

    bool m_ready = false;
    bool m_batching = true;
    unsigned m_vertexBuffer = 0;
    unsigned m_indexBuffer = 0;
    int m_surfaceWidth = 0, m_surfaceHeight = 0;
    Size m_visibleSize{1, 1};
    Rect m_windowRect;

    std::vector<Command> m_commands;
    std::vector<Command> m_sorted;
    std::vector<Vertex> m_vertices;
    std::vector<uint16_t> m_indices;
    std::vector<std::function<void(Renderer&)>> m_custom;
    std::vector<Rect> m_clipRects;

    // Playback state.
    std::vector<ScissorBox> m_scissors;
    std::vector<Vertex> m_batch;
    std::vector<uint16_t> m_batchIndices;
    const Command* m_batchKey = nullptr;
    unsigned m_boundTexture = ~0u;
    ShaderProgram* m_boundShader = nullptr;
    BlendFunc m_boundBlend{~0u, ~0u};
};

}  // namespace engine
