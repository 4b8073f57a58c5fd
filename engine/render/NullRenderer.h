#pragma once
// A renderer without a GPU for unit tests and CPU-side measurements. It keeps the commands of the
// current frame and counts what the batched GL renderer would send: commands are ordered by global
// z (stable), and each run of quads or triangles with the same texture, shader and blend is one
// draw call (split when it outgrows 16-bit indices). Custom commands are played back (they add
// their own counts); clips end a run.
#include <cstddef>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
public:
    enum class CommandKind { Quad, Triangles, Custom, PushClip, PopClip };

    struct Command {
        CommandKind kind = CommandKind::Quad;
        float globalZ = 0;
        Texture* texture = nullptr;  // not retained: valid only during the frame
        ShaderProgram* shader = nullptr;
        BlendFunc blend;
        unsigned vertexCount = 0;
        unsigned indexCount = 0;
        Quad quad;   // Quad commands
        Rect clip;   // PushClip commands
    };

    void setViewport(Size visibleSize, Rect windowRect) override;
    void beginFrame(Rgba clearColor) override;
    void endFrame() override;

    void submitQuad(const Quad& quad, Texture* texture, ShaderProgram* shader, BlendFunc blend,
                    float globalZ) override;
    void submitTriangles(const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                         size_t indexCount, Texture* texture, ShaderProgram* shader, BlendFunc blend,
                         float globalZ) override;
    void submitCustom(float globalZ, std::function<void(Renderer&)> command) override;
    void pushClip(const Rect& worldRect, float globalZ) override;
    void popClip(float globalZ) override;

    bool drawsPixels() const override { return false; }

    // The commands of the last finished frame in playback order (sorted by global z).
    const std::vector<Command>& lastFrameCommands() const { return m_lastCommands; }
    Size visibleSize() const { return m_visibleSize; }
    Rect windowRect() const { return m_windowRect; }
    Rgba clearColor() const { return m_clearColor; }
    unsigned framesDrawn() const { return m_frames; }

private:
    struct Pending {
        Command command;
        std::function<void(Renderer&)> custom;
    };

    std::vector<Pending> m_pending;
    std::vector<Command> m_lastCommands;
    Size m_visibleSize;
    Rect m_windowRect;
    Rgba m_clearColor;
    unsigned m_frames = 0;
};

}  // namespace engine
