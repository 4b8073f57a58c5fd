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
    bool drawsPixels() const override { return true; }
    bool readPixels(int& width, int& height, std::vector<uint8_t>& rgba) override;

    // Custom commands that change GL state call this before returning so batches draw right again.
    void restoreState();

protected:
    void clearFrame(Rgba clearColor) override;
    void playBack(const FrameQueue& frame, const std::vector<Step>& steps) override;

private:
    struct ScissorBox {
        int x, y, width, height;
    };
    // Where a draw step's vertices and indices sit in the frame's buffers.
    struct DrawRange {
        uint32_t firstVertex;
        uint32_t firstIndex;
        uint32_t indexCount;
    };

    ShaderProgram* resolveShader(Texture* texture, ShaderProgram* shader) const;
    void gatherBatches(const FrameQueue& frame, const std::vector<Step>& steps);
    void uploadBatches();
    void draw(const Command& key, const DrawRange& range);
    // False when no program builds for the draw (it is skipped then).
    bool bindState(Texture* texture, ShaderProgram* shader, BlendFunc blend);
    void pointAttributesAt(uint32_t firstVertex);
    void applyScissor();
    ScissorBox toWindow(const Rect& worldRect) const;

    bool m_ready = false;
    unsigned m_vertexBuffer = 0;
    unsigned m_indexBuffer = 0;
    // Bytes the buffers hold: they are specified once and grow only when a frame needs more.
    size_t m_vertexCapacity = 0;
    size_t m_indexCapacity = 0;
    // What the buffers hold: an unchanged frame (an idle menu) uploads nothing, since every upload
    // costs the driver a heap allocation.
    std::vector<uint8_t> m_uploadedVertices;
    bool m_noProgramLogged = false;
    std::vector<uint8_t> m_uploadedIndices;
    int m_surfaceWidth = 0, m_surfaceHeight = 0;
    Size m_visibleSize{1, 1};
    Rect m_windowRect;

    // Playback state.
    std::vector<ScissorBox> m_scissors;
    std::vector<Vertex> m_batchVertices;
    std::vector<uint16_t> m_batchIndices;
    std::vector<DrawRange> m_ranges;  // one per draw step, in step order
    uint32_t m_attributesAt = ~0u;
    unsigned m_boundTexture = ~0u;
    ShaderProgram* m_boundShader = nullptr;
    BlendFunc m_boundBlend{~0u, ~0u};
};

}  // namespace engine
