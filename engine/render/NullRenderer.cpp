/*
 * Keeps the viewport, the frame count and a readable copy of the last frame, while running only
 * the custom commands. Playback advances the counter, and that makes the copied list stale. The
 * list is then rebuilt at the first request from the played frame and its playback order, and
 * later requests reuse it until another frame is played.
 */
#include "engine/render/NullRenderer.h"

#include <algorithm>

namespace engine {

void NullRenderer::setViewport(Size visibleSize, Rect windowRect) {
    m_visibleSize = visibleSize;
    m_windowRect = windowRect;
    // Same world -> clip mapping as the GL renderer, so custom commands see a real matrix.
    const float w = visibleSize.width > 0 ? visibleSize.width : 1;
    // A size of zero or less counts as 1 to avoid dividing by it. With width 800, x = 0 maps to -1
    // and x = 800 to 1.
    const float h = visibleSize.height > 0 ? visibleSize.height : 1;
    const float m[16] = {2 / w, 0, 0, 0, 0, 2 / h, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
    std::copy(m, m + 16, m_projection);
}

void NullRenderer::playBack(const FrameQueue& frame, const std::vector<Step>& steps) {
    const std::vector<uint32_t>& order = playbackOrder();
    // A step's begin is a position in the playback order, which in turn gives the command's index.
    for (const Step& step : steps)
        if (step.kind == StepKind::Custom) runCustom(frame, frame.commands[order[step.begin]]);
    ++m_frames;
}

const std::vector<NullRenderer::Command>& NullRenderer::lastFrameCommands() const {
    if (m_listedFrame == m_frames) return m_lastCommands;
    m_listedFrame = m_frames;
    m_lastCommands.clear();
    const FrameQueue& frame = playedFrame();
    for (uint32_t index : playbackOrder()) {
        const Renderer::Command& queued = frame.commands[index];
        Command command;
        // The cast relies on both enums listing their kinds in the same order.
        command.kind = static_cast<CommandKind>(queued.kind);
        command.globalZ = queued.z;
        command.texture = queued.texture;
        command.shader = queued.shader;
        command.blend = queued.blend;
        command.vertexCount = queued.vertexCount;
        command.indexCount = queued.indexCount;
        if (queued.kind == Renderer::CommandKind::Quad) {
            const Vertex* v = frame.vertices.data() + queued.first;
            command.quad = {v[0], v[1], v[2], v[3]};
        } else if (queued.kind == Renderer::CommandKind::PushClip) {
            command.clip = frame.clipRects[queued.first];
        }
        m_lastCommands.push_back(command);
    }
    return m_lastCommands;
}

}  // namespace engine
