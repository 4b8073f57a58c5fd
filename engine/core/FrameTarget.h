#pragma once
// What the stage draws its frames into. It only sets the viewport, starts a frame, lets the scene
// walk queue draw commands and ends the frame; the renderer behind it is not core's business.
#include "engine/core/Geometry.h"

namespace engine {

class Renderer;

class FrameTarget {
public:
    virtual ~FrameTarget() = default;

    // Design-space size that the frame shows and the window rectangle it is drawn into.
    virtual void setViewport(Size visibleSize, Rect windowRect) = 0;
    virtual void beginFrame(Rgba clearColor) = 0;
    // Orders and plays back everything queued since beginFrame.
    virtual void endFrame() = 0;
    // The queue the scene's nodes submit their draw commands to.
    virtual Renderer& commands() = 0;
};

}  // namespace engine
