#pragma once
// A renderer without a GPU for unit tests and CPU-side measurements. It orders and cuts the frame
// exactly as the GL renderer does (the shared queue in Renderer), plays the custom commands back
// (they add their own counts) and draws nothing.
#include <cstddef>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
public:
    enum class CommandKind { Quad, Triangles, Custom, PushClip, PopClip };

    // One command of the last frame, as tests look at it.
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
    bool drawsPixels() const override { return false; }

    // The commands of the last finished frame in playback order (sorted by global z). Built when
    // asked for, so frames that nobody inspects copy nothing.
    const std::vector<Command>& lastFrameCommands() const;
    Size visibleSize() const { return m_visibleSize; }
    Rect windowRect() const { return m_windowRect; }
    Rgba clearColor() const { return m_clearColor; }
    unsigned framesDrawn() const { return m_frames; }

protected:
    void clearFrame(Rgba clearColor) override { m_clearColor = clearColor; }
    void playBack(const FrameQueue& frame, const std::vector<Step>& steps) override;

private:
    Size m_visibleSize;
    Rect m_windowRect;
    Rgba m_clearColor;
    unsigned m_frames = 0;
    mutable std::vector<Command> m_lastCommands;
    mutable unsigned m_listedFrame = 0;
};

}  // namespace engine
