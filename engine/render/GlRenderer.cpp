#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/platform/Log.h"
#include "engine/render/GlApi.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture.h"

namespace engine {

GlRenderer::~GlRenderer() { shutdown(); }

bool GlRenderer::init() {
    if (!gl::isLoaded()) {
        log::write("GlRenderer: no GL context");
        return false;
    }
    const gl::Api& g = gl::api();
    GLuint buffers[2] = {};
    g.GenBuffers(2, buffers);
    m_vertexBuffer = buffers[0];
    m_indexBuffer = buffers[1];
    if (!ShaderProgram::textured() || !ShaderProgram::flatColor()) {
        log::write("GlRenderer: the default shaders do not build");
        shutdown();
        return false;
    }
    GLint viewport[4] = {};
    g.GetIntegerv(GL_VIEWPORT, viewport);
    if (m_surfaceWidth == 0) setSurfaceSize(viewport[2], viewport[3]);
    m_ready = true;
    return true;
}

void GlRenderer::shutdown() {
    if (gl::isLoaded() && m_vertexBuffer) {
        const GLuint buffers[2] = {m_vertexBuffer, m_indexBuffer};
        gl::api().DeleteBuffers(2, buffers);
    }
    m_vertexBuffer = m_indexBuffer = 0;
    m_ready = false;
}

void GlRenderer::setSurfaceSize(int width, int height) {
    m_surfaceWidth = width;
    m_surfaceHeight = height;
}

void GlRenderer::setViewport(Size visibleSize, Rect windowRect) {
    if (visibleSize.width <= 0 || visibleSize.height <= 0) return;
    m_visibleSize = visibleSize;
    m_windowRect = windowRect;
    // World (0,0)-(w,h) onto clip space, column-major.
    const float projection[16] = {2 / visibleSize.width, 0, 0, 0, 0, 2 / visibleSize.height, 0, 0,
                                  0, 0, -1, 0, -1, -1, 0, 1};
    std::copy(projection, projection + 16, m_projection);
}

void GlRenderer::beginFrame(Rgba clearColor) {
    m_commands.clear();
    m_vertices.clear();
    m_indices.clear();
    m_custom.clear();
    m_clipRects.clear();
    m_currentStats = {};
    if (!m_ready) return;
    const gl::Api& g = gl::api();
    g.Disable(GL_SCISSOR_TEST);
    g.ClearColor(0, 0, 0, 1);
    g.Clear(GL_COLOR_BUFFER_BIT);
    m_scissors.assign(1, toWindow({0, 0, m_visibleSize.width, m_visibleSize.height}));
    applyScissor();
    g.ClearColor(clearColor.r / 255.f, clearColor.g / 255.f, clearColor.b / 255.f, clearColor.a / 255.f);
    g.Clear(GL_COLOR_BUFFER_BIT);
}

ShaderProgram* GlRenderer::resolveShader(Texture* texture, ShaderProgram* shader) const {
    if (shader) return shader;
    return texture ? ShaderProgram::textured() : ShaderProgram::flatColor();
}

void GlRenderer::submitQuad(const Quad& quad, Texture* texture, ShaderProgram* shader, BlendFunc blend, float globalZ) {
    const auto first = static_cast<uint32_t>(m_vertices.size());
    m_vertices.insert(m_vertices.end(), {quad.bottomLeft, quad.bottomRight, quad.topLeft, quad.topRight});
    m_commands.push_back({globalZ, Kind::Quad, texture, shader, blend, first, 4, 0, 0});
}

void GlRenderer::submitTriangles(const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                                 size_t indexCount, Texture* texture, ShaderProgram* shader, BlendFunc blend,
                                 float globalZ) {
    if (!vertices || !indices || vertexCount == 0 || indexCount == 0) return;
    if (vertexCount > kMaxVerticesPerDraw) {
        log::write("GlRenderer: %zu vertices in one triangle command; dropped", vertexCount);
        return;
    }
    const auto first = static_cast<uint32_t>(m_vertices.size());
    const auto firstIndex = static_cast<uint32_t>(m_indices.size());
    m_vertices.insert(m_vertices.end(), vertices, vertices + vertexCount);
    m_indices.insert(m_indices.end(), indices, indices + indexCount);
    m_commands.push_back({globalZ, Kind::Triangles, texture, shader, blend, first,
                          static_cast<uint32_t>(vertexCount), firstIndex, static_cast<uint32_t>(indexCount)});
}

void GlRenderer::submitCustom(float globalZ, std::function<void(Renderer&)> command) {
    if (!command) return;
    m_commands.push_back({globalZ, Kind::Custom, nullptr, nullptr, {}, static_cast<uint32_t>(m_custom.size()), 0, 0, 0});
    m_custom.push_back(std::move(command));
}

void GlRenderer::pushClip(const Rect& worldRect, float globalZ) {
    m_commands.push_back({globalZ, Kind::PushClip, nullptr, nullptr, {}, static_cast<uint32_t>(m_clipRects.size()), 0, 0, 0});
    m_clipRects.push_back(worldRect);
}

void GlRenderer::popClip(float globalZ) {
    m_commands.push_back({globalZ, Kind::PopClip, nullptr, nullptr, {}, 0, 0, 0, 0});
}

void GlRenderer::endFrame() {
    m_currentStats.commands = static_cast<unsigned>(m_commands.size());
    if (m_ready) playBack();
    m_lastStats = m_currentStats;
}

void GlRenderer::playBack() {
    // Usually every command has the same z and the order is already right.
    const auto byZ = [](const Command& a, const Command& b) { return a.z < b.z; };
    const std::vector<Command>* order = &m_commands;
    if (!std::is_sorted(m_commands.begin(), m_commands.end(), byZ)) {
        m_sorted = m_commands;
        std::stable_sort(m_sorted.begin(), m_sorted.end(), byZ);
        order = &m_sorted;
    }
    restoreState();
    m_batch.clear();
    m_batchIndices.clear();
    m_batchKey = nullptr;
    for (const Command& command : *order) {
        switch (command.kind) {
        case Kind::Quad:
        case Kind::Triangles:
            appendToBatch(command);
            break;
        case Kind::Custom:
            flushBatch();
            m_custom[command.first](*this);
            restoreState();
            break;
        case Kind::PushClip: {
            flushBatch();
            const ScissorBox box = toWindow(m_clipRects[command.first]);
            const ScissorBox& outer = m_scissors.back();
            const int x0 = std::max(box.x, outer.x), y0 = std::max(box.y, outer.y);
            const int x1 = std::min(box.x + box.width, outer.x + outer.width);
            const int y1 = std::min(box.y + box.height, outer.y + outer.height);
            m_scissors.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
            applyScissor();
            break;
        }
        case Kind::PopClip:
            flushBatch();
            if (m_scissors.size() > 1) {
                m_scissors.pop_back();
                applyScissor();
            } else {
                log::write("GlRenderer: clip popped without a push");
            }
            break;
        }
    }
    flushBatch();
}

void GlRenderer::appendToBatch(const Command& command) {
    if (!m_batchKey || !m_batching || !joinsDrawCall(*m_batchKey, m_batch.size(), command)) flushBatch();
    if (!m_batchKey) m_batchKey = &command;
    const auto base = static_cast<uint16_t>(m_batch.size());
    m_batch.insert(m_batch.end(), m_vertices.begin() + command.first,
                   m_vertices.begin() + command.first + command.vertexCount);
    if (command.kind == Kind::Quad) {
        // Strip order bottom-left, bottom-right, top-left, top-right as two triangles.
        const uint16_t pattern[6] = {0, 1, 2, 2, 1, 3};
        for (uint16_t offset : pattern) m_batchIndices.push_back(static_cast<uint16_t>(base + offset));
    } else {
        for (uint32_t i = 0; i < command.indexCount; ++i)
            m_batchIndices.push_back(static_cast<uint16_t>(base + m_indices[command.firstIndex + i]));
    }
}

void GlRenderer::flushBatch() {
    if (!m_batchKey) return;
    bindState(m_batchKey->texture, m_batchKey->shader, m_batchKey->blend);
    const gl::Api& g = gl::api();
    g.BindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    g.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_batch.size() * sizeof(Vertex)), m_batch.data(),
                 GL_STREAM_DRAW);
    g.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    g.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_batchIndices.size() * sizeof(uint16_t)),
                 m_batchIndices.data(), GL_STREAM_DRAW);
    g.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_batchIndices.size()), GL_UNSIGNED_SHORT, nullptr);
    addStats(1, static_cast<unsigned>(m_batch.size()));
    m_batch.clear();
    m_batchIndices.clear();
    m_batchKey = nullptr;
}

void GlRenderer::bindState(Texture* texture, ShaderProgram* shader, BlendFunc blend) {
    const gl::Api& g = gl::api();
    // No program means the stock one; a program that does not build falls back to it too rather
    // than drawing nothing.
    ShaderProgram* program = resolveShader(texture, shader);
    if (program != m_boundShader) {
        if (!program->use()) {
            program = resolveShader(texture, nullptr);
            program->use();
        }
        program->setMvpMatrix(m_projection);
        m_boundShader = program;
    }
    const unsigned name = texture ? texture->getGlName() : 0;
    if (name != m_boundTexture) {
        g.ActiveTexture(GL_TEXTURE0);
        g.BindTexture(GL_TEXTURE_2D, name);
        m_boundTexture = name;
    }
    if (!(blend == m_boundBlend)) {
        g.BlendFunc(blend.source, blend.destination);
        m_boundBlend = blend;
    }
}

void GlRenderer::restoreState() {
    const gl::Api& g = gl::api();
    g.Viewport(static_cast<GLint>(m_windowRect.origin.x), static_cast<GLint>(m_windowRect.origin.y),
               static_cast<GLsizei>(m_windowRect.size.width), static_cast<GLsizei>(m_windowRect.size.height));
    g.Enable(GL_BLEND);
    g.Disable(GL_DEPTH_TEST);
    g.Disable(GL_CULL_FACE);
    g.BindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    g.EnableVertexAttribArray(ShaderProgram::kPositionAttribute);
    g.EnableVertexAttribArray(ShaderProgram::kColorAttribute);
    g.EnableVertexAttribArray(ShaderProgram::kTexCoordAttribute);
    g.VertexAttribPointer(ShaderProgram::kPositionAttribute, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    g.VertexAttribPointer(ShaderProgram::kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    g.VertexAttribPointer(ShaderProgram::kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    if (!m_scissors.empty()) applyScissor();
    m_boundShader = nullptr;
    m_boundTexture = ~0u;
    m_boundBlend = {~0u, ~0u};
}

void GlRenderer::applyScissor() {
    const ScissorBox& box = m_scissors.back();
    const gl::Api& g = gl::api();
    g.Enable(GL_SCISSOR_TEST);
    g.Scissor(box.x, box.y, box.width, box.height);
}

GlRenderer::ScissorBox GlRenderer::toWindow(const Rect& worldRect) const {
    const float sx = m_windowRect.size.width / m_visibleSize.width;
    const float sy = m_windowRect.size.height / m_visibleSize.height;
    const float x0 = m_windowRect.origin.x + worldRect.minX() * sx;
    const float y0 = m_windowRect.origin.y + worldRect.minY() * sy;
    const float x1 = m_windowRect.origin.x + worldRect.maxX() * sx;
    const float y1 = m_windowRect.origin.y + worldRect.maxY() * sy;
    const int ix0 = static_cast<int>(std::lround(x0)), iy0 = static_cast<int>(std::lround(y0));
    return {ix0, iy0, std::max(0, static_cast<int>(std::lround(x1)) - ix0),
            std::max(0, static_cast<int>(std::lround(y1)) - iy0)};
}

bool GlRenderer::readPixels(int& width, int& height, std::vector<uint8_t>& rgba) {
    if (!m_ready || m_surfaceWidth <= 0 || m_surfaceHeight <= 0) return false;
    const gl::Api& g = gl::api();
    width = m_surfaceWidth;
    height = m_surfaceHeight;
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height));
    g.PixelStorei(GL_PACK_ALIGNMENT, 1);
    g.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    rgba.resize(bottomUp.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.data() + static_cast<size_t>(height - 1 - y) * row, row,
                    rgba.data() + static_cast<size_t>(y) * row);
    return true;
}

}  // namespace engine
