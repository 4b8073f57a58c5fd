/*
 * Records a frame's draw requests as commands and works out the draw calls only when the frame
 * ends. beginFrame empties the lists, the submit and clip methods append to them, and endFrame
 * sorts, counts and publishes the totals.
 */
#include "CountingRenderer.h"

#include <algorithm>

using namespace engine;

void CountingRenderer::beginFrame(Rgba) {
    // Clearing keeps the vectors' storage, so a frame no larger than earlier ones appends without
    // allocating.
    m_commands.clear();
    m_vertices.clear();
    m_currentStats = {};
}

void CountingRenderer::submitQuad(const Quad& quad, Texture* texture, ShaderProgram* shader, BlendFunc blend,
                                  float globalZ) {
    m_vertices.insert(m_vertices.end(), {quad.bottomLeft, quad.bottomRight, quad.topLeft, quad.topRight});
    m_commands.push_back({globalZ, texture, shader, blend, 4, true});
}

void CountingRenderer::submitTriangles(const Vertex* vertices, size_t vertexCount, const uint16_t*, size_t,
                                       Texture* texture, ShaderProgram* shader, BlendFunc blend, float globalZ) {
    m_vertices.insert(m_vertices.end(), vertices, vertices + vertexCount);
    m_commands.push_back({globalZ, texture, shader, blend, static_cast<unsigned>(vertexCount), true});
}

void CountingRenderer::submitCustom(float globalZ, std::function<void(Renderer&)> command) {
    m_commands.push_back({globalZ, nullptr, nullptr, {}, 0, false});
    // Runs at once, not at its place in the z order; whatever it submits is recorded after its own
    // entry.
    if (command) command(*this);
}

void CountingRenderer::pushClip(const Rect&, float globalZ) { m_commands.push_back({globalZ, nullptr, nullptr, {}, 0, false}); }

void CountingRenderer::popClip(float globalZ) { m_commands.push_back({globalZ, nullptr, nullptr, {}, 0, false}); }

void CountingRenderer::endFrame() {
    std::stable_sort(m_commands.begin(), m_commands.end(), [](const Command& a, const Command& b) { return a.z < b.z; });
    const Command* run = nullptr;
    for (const Command& c : m_commands) {
        ++m_currentStats.commands;
        if (!c.batchable) {
            run = nullptr;
            continue;
        }
        m_currentStats.vertices += c.vertices;
        // Only neighbours join: textures A, A, B, A with the same shader and blend give three draw
        // calls, and a clip or custom command between two A's splits them into two.
        if (!run || run->texture != c.texture || run->shader != c.shader || !(run->blend == c.blend)) {
            ++m_currentStats.drawCalls;
            run = &c;
        }
    }
    m_lastStats = m_currentStats;
}
