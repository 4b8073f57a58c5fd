/*
 * Gathers a frame's draw commands into flat arrays and, at the frame's end, turns them into
 * ordered steps for the subclass to play. Submit and clip calls append a small record to the
 * queue, with any payload in side arrays that the record refers to by index, so those arrays may
 * grow freely. endFrame swaps the filled queue with the playing one, sorts indices instead of
 * records, cuts that order into steps and calls playBack. Clip commands are sorted by z too, so a
 * push, its content and its pop need z values that keep them in that order.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cstring>

#include "engine/platform/Log.h"

namespace engine {

const BlendFunc BlendFunc::premultiplied{1, 0x0303};
const BlendFunc BlendFunc::straight{0x0302, 0x0303};
const BlendFunc BlendFunc::additive{0x0302, 1};

// Transforms all four corners, not just two, so a rotated or skewed node still gets its true
// outline.
Quad rectQuad(const Affine& world, Vec2 bottomLeft, Vec2 topRight, Rgba color, Vec2 uvBottomLeft,
              Vec2 uvTopRight) {
    auto corner = [&](float x, float y, float u, float v) {
        const Vec2 p = world.apply({x, y});
        return Vertex{p.x, p.y, 0, color, u, v};
    };
    return {corner(bottomLeft.x, bottomLeft.y, uvBottomLeft.x, uvBottomLeft.y),
            corner(topRight.x, bottomLeft.y, uvTopRight.x, uvBottomLeft.y),
            corner(bottomLeft.x, topRight.y, uvBottomLeft.x, uvTopRight.y),
            corner(topRight.x, topRight.y, uvTopRight.x, uvTopRight.y)};
}

// The straight and additive modes multiply by source alpha while blending, so scaling here too
// would apply the opacity twice. Premultiplied example: tint 200 at opacity 128 gives 200 * 128 /
// 255 = 100.
Rgba vertexColor(Rgb tint, uint8_t opacity, BlendFunc blend) {
    if (opacity == 255 || blend != BlendFunc::premultiplied) return {tint.r, tint.g, tint.b, opacity};
    return {static_cast<uint8_t>(tint.r * opacity / 255), static_cast<uint8_t>(tint.g * opacity / 255),
            static_cast<uint8_t>(tint.b * opacity / 255), opacity};
}

// Also destroys the queued functions with their captures; those of a played frame therefore live
// until the next endFrame.
void Renderer::FrameQueue::clear() {
    commands.clear();
    vertices.clear();
    indices.clear();
    custom.clear();
    clipRects.clear();
}

void Renderer::beginFrame(Rgba clearColor) {
    if (!m_queue.commands.empty())
        log::write("Renderer: %zu commands queued outside a frame or during playback were dropped",
                   m_queue.commands.size());
    m_queue.clear();
    m_currentStats = {};
    clearFrame(clearColor);
}

void Renderer::submitQuad(const Quad& quad, Texture* texture, ShaderProgram* shader, BlendFunc blend, float globalZ) {
    std::vector<Vertex>& vertices = m_queue.vertices;
    const auto first = static_cast<uint32_t>(vertices.size());
    vertices.resize(first + 4);
    // Taken after the resize, which may move the array.
    Vertex* out = vertices.data() + first;
    out[0] = quad.bottomLeft;
    out[1] = quad.bottomRight;
    out[2] = quad.topLeft;
    out[3] = quad.topRight;
    // Quads store no indices: the 6 stands for the two triangles that the four vertices form.
    m_queue.commands.push_back({globalZ, CommandKind::Quad, blend, texture, shader, first, 4, 0, 6});
}

void Renderer::submitTriangles(const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                               size_t indexCount, Texture* texture, ShaderProgram* shader, BlendFunc blend,
                               float globalZ) {
    if (!vertices || !indices || vertexCount == 0 || indexCount == 0) return;
    // Exactly 65536 vertices still pass, as their highest index is 65535.
    if (vertexCount > kMaxVerticesPerDraw) {
        log::write("Renderer: %zu vertices in one triangle command; dropped", vertexCount);
        return;
    }
    const auto first = static_cast<uint32_t>(m_queue.vertices.size());
    const auto firstIndex = static_cast<uint32_t>(m_queue.indices.size());
    m_queue.vertices.insert(m_queue.vertices.end(), vertices, vertices + vertexCount);
    // Copied unshifted and unchecked: each value must be below vertexCount.
    m_queue.indices.insert(m_queue.indices.end(), indices, indices + indexCount);
    m_queue.commands.push_back({globalZ, CommandKind::Triangles, blend, texture, shader, first,
                                static_cast<uint32_t>(vertexCount), firstIndex, static_cast<uint32_t>(indexCount)});
}

void Renderer::submitCustom(float globalZ, std::function<void(Renderer&)> command) {
    // Calling an empty std::function throws, so none gets into the queue.
    if (!command) return;
    const auto index = static_cast<uint32_t>(m_queue.custom.size());
    m_queue.commands.push_back({globalZ, CommandKind::Custom, {}, nullptr, nullptr, index, 0, 0, 0});
    m_queue.custom.push_back(std::move(command));
}

void Renderer::pushClip(const Rect& worldRect, float globalZ) {
    const auto index = static_cast<uint32_t>(m_queue.clipRects.size());
    m_queue.commands.push_back({globalZ, CommandKind::PushClip, {}, nullptr, nullptr, index, 0, 0, 0});
    m_queue.clipRects.push_back(worldRect);
}

void Renderer::popClip(float globalZ) {
    m_queue.commands.push_back({globalZ, CommandKind::PopClip, {}, nullptr, nullptr, 0, 0, 0, 0});
}

void Renderer::endFrame() {
    // The frame plays from its own queue; anything queued meanwhile lands in the emptied one.
    std::swap(m_queue, m_playing);
    m_queue.clear();
    // cutSteps reads the order built here, and playBack needs both results.
    orderByGlobalZ();
    cutSteps();
    m_currentStats.commands = static_cast<unsigned>(m_playing.commands.size());
    playBack(m_playing, m_steps);
    // Copied only after playback, so the counts that custom commands add are included.
    m_lastStats = m_currentStats;
}

void Renderer::orderByGlobalZ() {
    const std::vector<Command>& commands = m_playing.commands;
    const auto count = static_cast<uint32_t>(commands.size());
    m_order.resize(count);
    bool sorted = true;
    // Equal neighbours count as sorted, so a frame with a single z skips the sort.
    for (uint32_t i = 1; i < count && sorted; ++i) sorted = !(commands[i].z < commands[i - 1].z);
    if (sorted) {
        for (uint32_t i = 0; i < count; ++i) m_order[i] = i;
        return;
    }
    // One 64-bit key per command, z in the high half as bits that sort like the float, the
    // arrival index in the low half: a plain sort of the keys is the stable order by z.
    m_sortKeys.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        // Otherwise -0 would become 0x7FFFFFFF below, just under the 0x80000000 of +0, and
        // overtake it.
        const float z = commands[i].z == 0 ? 0.f : commands[i].z;  // -0 sorts with +0
        uint32_t bits = 0;
        std::memcpy(&bits, &z, sizeof bits);  // the browser build's library has no std::bit_cast
        // Negative floats grow in bits as they fall in value, so they are inverted; the others get
        // the top bit. Thus -2, -1 and 1 become 0x3FFFFFFF, 0x407FFFFF and 0xBF800000, in rising
        // order.
        const uint32_t ordered = (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
        m_sortKeys[i] = (static_cast<uint64_t>(ordered) << 32) | i;
    }
    std::sort(m_sortKeys.begin(), m_sortKeys.end());
    // The cast drops the z half and leaves the arrival index.
    for (uint32_t i = 0; i < count; ++i) m_order[i] = static_cast<uint32_t>(m_sortKeys[i]);
}

// Kind is not compared, so quads and triangles can share a call. A run of 65532 vertices still
// takes a quad; one of 65533 does not.
bool Renderer::joinsDrawCall(const Command& run, size_t runVertices, const Command& next) const {
    return m_batching && run.texture == next.texture && run.shader == next.shader && run.blend == next.blend &&
           runVertices + next.vertexCount <= kMaxVerticesPerDraw;
}

void Renderer::cutSteps() {
    m_steps.clear();
    const std::vector<Command>& commands = m_playing.commands;
    const auto count = static_cast<uint32_t>(m_order.size());
    const Command* runKey = nullptr;  // the first command of the open draw step
    for (uint32_t position = 0; position < count; ++position) {
        const Command& command = commands[m_order[position]];
        if (command.kind == CommandKind::Quad || command.kind == CommandKind::Triangles) {
            // A set runKey means the last step is a Draw, so back() is the open run.
            if (runKey && joinsDrawCall(*runKey, m_steps.back().vertexCount, command)) {
                m_steps.back().end = position + 1;
                m_steps.back().vertexCount += command.vertexCount;
            } else {
                m_steps.push_back({StepKind::Draw, position, position + 1, command.vertexCount});
                runKey = &command;
            }
            continue;
        }
        // Ends the run, so equal quads on either side of a clip or custom command stay separate
        // draw calls.
        runKey = nullptr;
        const StepKind kind = command.kind == CommandKind::Custom     ? StepKind::Custom
                              : command.kind == CommandKind::PushClip ? StepKind::PushClip
                                                                      : StepKind::PopClip;
        m_steps.push_back({kind, position, position + 1, 0});
    }
    // Two matching quads, a clip push and a third quad give Draw [0,2), PushClip [2,3) and Draw
    // [3,4): 2 draw calls, 12 vertices.
    for (const Step& step : m_steps)
        if (step.kind == StepKind::Draw) addStats(1, step.vertexCount);
}

}  // namespace engine
