#include "engine/render/NullRenderer.h"

#include <algorithm>

namespace engine {
namespace {

NullRenderer::Command commandOf(NullRenderer::CommandKind kind, float globalZ, Texture* texture = nullptr,
                                ShaderProgram* shader = nullptr, BlendFunc blend = {}, size_t vertexCount = 0,
                                size_t indexCount = 0) {
    NullRenderer::Command command;
    command.kind = kind;
    command.globalZ = globalZ;
    command.texture = texture;
    command.shader = shader;
    command.blend = blend;
    command.vertexCount = static_cast<unsigned>(vertexCount);
    command.indexCount = static_cast<unsigned>(indexCount);
    return command;
}

}  // namespace

void NullRenderer::setViewport(Size visibleSize, Rect windowRect) {
    m_visibleSize = visibleSize;
    m_windowRect = windowRect;
    // Same world -> clip mapping as the GL renderer, so custom commands see a real matrix.
    const float w = visibleSize.width > 0 ? visibleSize.width : 1;
    const float h = visibleSize.height > 0 ? visibleSize.height : 1;
    const float m[16] = {2 / w, 0, 0, 0, 0, 2 / h, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
    std::copy(m, m + 16, m_projection);
}

void NullRenderer::beginFrame(Rgba clearColor) {
    m_clearColor = clearColor;
    m_pending.clear();
    m_currentStats = {};
}

void NullRenderer::submitQuad(const Quad& quad, Texture* texture, ShaderProgram* shader, BlendFunc blend,
                              float globalZ) {
    Command command = commandOf(CommandKind::Quad, globalZ, texture, shader, blend, 4, 6);
    command.quad = quad;
    m_pending.push_back({command, nullptr});
}

void NullRenderer::submitTriangles(const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                                   size_t indexCount, Texture* texture, ShaderProgram* shader,
                                   BlendFunc blend, float globalZ) {
    if (!vertices || !indices || vertexCount == 0 || indexCount == 0) return;
    Command command = commandOf(CommandKind::Triangles, globalZ, texture, shader, blend, vertexCount, indexCount);
    m_pending.push_back({command, nullptr});
}

void NullRenderer::submitCustom(float globalZ, std::function<void(Renderer&)> command) {
    if (!command) return;
    m_pending.push_back({commandOf(CommandKind::Custom, globalZ), std::move(command)});
}

void NullRenderer::pushClip(const Rect& worldRect, float globalZ) {
    Command command = commandOf(CommandKind::PushClip, globalZ);
    command.clip = worldRect;
    m_pending.push_back({command, nullptr});
}

void NullRenderer::popClip(float globalZ) { m_pending.push_back({commandOf(CommandKind::PopClip, globalZ), nullptr}); }

void NullRenderer::endFrame() {
    // Played back from a copy so a custom command that queues more cannot disturb the loop.
    std::vector<Pending> frame;
    frame.swap(m_pending);
    std::stable_sort(frame.begin(), frame.end(), [](const Pending& a, const Pending& b) {
        return a.command.globalZ < b.command.globalZ;
    });
    m_lastCommands.clear();
    const Command* runStart = nullptr;
    size_t runVertices = 0;
    for (Pending& pending : frame) {
        const Command& command = pending.command;
        m_lastCommands.push_back(command);
        ++m_currentStats.commands;
        const bool batchable = command.kind == CommandKind::Quad || command.kind == CommandKind::Triangles;
        if (!batchable) {
            runStart = nullptr;
            if (command.kind == CommandKind::Custom) pending.custom(*this);
            continue;
        }
        m_currentStats.vertices += command.vertexCount;
        if (!runStart || !joinsDrawCall(*runStart, runVertices, command)) {
            ++m_currentStats.drawCalls;
            runStart = &command;
            runVertices = 0;
        }
        runVertices += command.vertexCount;
    }
    m_lastStats = m_currentStats;
    ++m_frames;
}

}  // namespace engine
