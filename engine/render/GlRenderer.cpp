/*
 * Turns a frame's ordered draw steps into GL calls. clearFrame resets the scissor stack to the
 * design frame, and playBack relies on that base box. playBack then copies the vertices and
 * indices of every draw step into two shared buffers, uploads them once, and walks the steps in
 * order, switching clip, program, texture and blend as it goes. The m_bound fields and
 * m_attributesAt mirror what GL currently has set so that repeated state is not sent again;
 * restoreState resets them whenever that mirror can no longer be relied on. Until init succeeds,
 * m_ready keeps clearing, playback and reading back from touching GL.
 */
#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/platform/Log.h"
#include "engine/render/GlApi.h"
#include "engine/render/Image.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture.h"

namespace engine {

// shutdown issues GL calls while entry points are loaded, so the context must still be current
// when the renderer is destroyed.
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
    // The flat program is built at its first draw: every program compiled here delays the first frame.
    if (!ShaderProgram::textured()) {
        log::write("GlRenderer: the default shaders do not build");
        // Gives back the two buffers generated above; m_ready is still false, so the renderer
        // stays inert.
        shutdown();
        return false;
    }
    GLint maxTextureSide = 0;
    g.GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSide);
    image::setDeviceMaxSide(maxTextureSide);
    GLint viewport[4] = {};
    g.GetIntegerv(GL_VIEWPORT, viewport);
    // A size given through setSurfaceSize before init wins; otherwise the context's current
    // viewport supplies it.
    if (m_surfaceWidth == 0) setSurfaceSize(viewport[2], viewport[3]);
    m_ready = true;
    return true;
}

// Can be called repeatedly: the buffer names are zeroed, so a second call deletes nothing. If the
// entry points are already unloaded, only the fields are reset.
void GlRenderer::shutdown() {
    if (gl::isLoaded() && m_vertexBuffer) {
        const GLuint buffers[2] = {m_vertexBuffer, m_indexBuffer};
        gl::api().DeleteBuffers(2, buffers);
    }
    m_vertexBuffer = m_indexBuffer = 0;
    m_vertexCapacity = m_indexCapacity = 0;
    m_ready = false;
}

void GlRenderer::setSurfaceSize(int width, int height) {
    m_surfaceWidth = width;
    m_surfaceHeight = height;
}

void GlRenderer::setViewport(Size visibleSize, Rect windowRect) {
    // An empty size is ignored and the previous one kept, because both the projection and toWindow
    // divide by it.
    if (visibleSize.width <= 0 || visibleSize.height <= 0) return;
    m_visibleSize = visibleSize;
    m_windowRect = windowRect;
    // World (0,0)-(w,h) onto clip space, column-major.
    const float projection[16] = {2 / visibleSize.width, 0, 0, 0, 0, 2 / visibleSize.height, 0, 0,
                                  0, 0, -1, 0, -1, -1, 0, 1};
    // With a visible width of 480, x = 0 lands on -1, x = 480 on 1 and x = 360 on 360 * 2 / 480 -
    // 1 = 0.5. The matrix reaches a program when bindState next switches to it.
    std::copy(projection, projection + 16, m_projection);
}

void GlRenderer::clearFrame(Rgba clearColor) {
    if (!m_ready) return;
    const gl::Api& g = gl::api();
    // GL clears obey the scissor box, so a clip left from earlier would keep the bars from being
    // cleared.
    g.Disable(GL_SCISSOR_TEST);
    // Drops whatever clips the last frame left and starts the stack with the design frame, which
    // PopClip never removes.
    m_scissors.assign(1, toWindow({0, 0, m_visibleSize.width, m_visibleSize.height}));
    const ScissorBox& frame = m_scissors.front();
    // On an 800 x 600 surface with a window rect of 800 x 450 at y = 75, the frame spans rows 75
    // to 525, so bars remain above and below and two clears are needed.
    const bool letterboxed = frame.x > 0 || frame.y > 0 || frame.x + frame.width < m_surfaceWidth ||
                             frame.y + frame.height < m_surfaceHeight;
    // One clear when the design frame fills the surface; the bars around it are cleared black.
    if (letterboxed) {
        g.ClearColor(0, 0, 0, 1);
        g.Clear(GL_COLOR_BUFFER_BIT);
        applyScissor();
    }
    g.ClearColor(clearColor.r / 255.f, clearColor.g / 255.f, clearColor.b / 255.f, clearColor.a / 255.f);
    g.Clear(GL_COLOR_BUFFER_BIT);
    applyScissor();
}

// bindState also calls this with a null shader to find the fallback, so the choice then depends
// only on whether there is a texture.
ShaderProgram* GlRenderer::resolveShader(Texture* texture, ShaderProgram* shader) const {
    if (shader) return shader;
    return texture ? ShaderProgram::textured() : ShaderProgram::flatColor();
}

void GlRenderer::playBack(const FrameQueue& frame, const std::vector<Step>& steps) {
    if (!m_ready) return;
    // Every draw of the frame goes into the buffers in one upload before the first draw, so the
    // driver never has to keep an older copy of a buffer that a pending draw still reads.
    gatherBatches(frame, steps);
    uploadBatches();
    // Comes after the upload because an upload may skip binding its buffer; from here on both
    // buffers and the attribute pointers are known to be set.
    restoreState();
    const std::vector<uint32_t>& order = playbackOrder();
    // m_ranges has one entry per Draw step, so this advances only on those and not with the step
    // number.
    size_t drawIndex = 0;
    for (const Step& step : steps) {
        // The commands of a draw step share texture, shader and blend, so the first one stands for
        // the whole step.
        const Command& first = frame.commands[order[step.begin]];
        switch (step.kind) {
        case StepKind::Draw:
            draw(first, m_ranges[drawIndex++]);
            break;
        case StepKind::Custom:
            runCustom(frame, first);
            // A custom command may leave any GL state behind, so everything is set again and the
            // mirrored bindings are forgotten.
            restoreState();
            break;
        case StepKind::PushClip: {
            // For a clip command the field first is an index into clipRects, whereas for a quad or
            // triangles it is the first vertex.
            const ScissorBox box = toWindow(frame.clipRects[first.first]);
            const ScissorBox& outer = m_scissors.back();
            // A nested clip can only shrink the one around it: an outer span of 0 to 100 and a box
            // from 80 to 130 leave 80 to 100, 20 wide. Boxes that do not meet get size 0, since GL
            // rejects a negative one. The corners are worked out before push_back, which may move
            // the storage that outer refers to.
            const int x0 = std::max(box.x, outer.x), y0 = std::max(box.y, outer.y);
            const int x1 = std::min(box.x + box.width, outer.x + outer.width);
            const int y1 = std::min(box.y + box.height, outer.y + outer.height);
            m_scissors.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
            applyScissor();
            break;
        }
        case StepKind::PopClip:
            // The base box stays, so back() is valid for applyScissor and for the next push.
            if (m_scissors.size() > 1) {
                m_scissors.pop_back();
                applyScissor();
            } else {
                log::write("GlRenderer: clip popped without a push");
            }
            break;
        }
    }
}

// Copies commands in playback order, so that each step's indices are contiguous and one draw call
// covers them.
void GlRenderer::gatherBatches(const FrameQueue& frame, const std::vector<Step>& steps) {
    static constexpr uint16_t kQuadPattern[6] = {0, 1, 2, 2, 1, 3};  // strip order as two triangles
    const std::vector<uint32_t>& order = playbackOrder();
    m_batchVertices.clear();
    m_batchIndices.clear();
    m_ranges.clear();
    for (const Step& step : steps) {
        if (step.kind != StepKind::Draw) continue;
        const DrawRange range{static_cast<uint32_t>(m_batchVertices.size()),
                              static_cast<uint32_t>(m_batchIndices.size()), 0};
        for (uint32_t position = step.begin; position < step.end; ++position) {
            const Command& command = frame.commands[order[position]];
            // Indices count from the step's own first vertex, not from the start of the buffer;
            // pointAttributesAt makes up the difference. The second quad of a step has base 4 and
            // yields 4, 5, 6, 6, 5, 7, wherever the step begins.
            const auto base = static_cast<uint16_t>(m_batchVertices.size() - range.firstVertex);
            const Vertex* vertices = frame.vertices.data() + command.first;
            m_batchVertices.insert(m_batchVertices.end(), vertices, vertices + command.vertexCount);
            if (command.kind == CommandKind::Quad) {
                for (uint16_t offset : kQuadPattern) m_batchIndices.push_back(static_cast<uint16_t>(base + offset));
            } else {
                const uint16_t* indices = frame.indices.data() + command.firstIndex;
                for (uint32_t i = 0; i < command.indexCount; ++i)
                    m_batchIndices.push_back(static_cast<uint16_t>(base + indices[i]));
            }
        }
        m_ranges.push_back({range.firstVertex, range.firstIndex,
                            static_cast<uint32_t>(m_batchIndices.size() - range.firstIndex)});
    }
}

void GlRenderer::uploadBatches() {
    const gl::Api& g = gl::api();
    const auto stream = [&g](GLenum target, unsigned buffer, size_t& capacity, std::vector<uint8_t>& uploaded,
                             const void* data, size_t bytes) {
        if (bytes == 0) return;
        const auto* first = static_cast<const uint8_t*>(data);
        // Only the leading bytes are compared, so a shorter frame that matches the start of the
        // last upload is skipped too.
        if (bytes <= uploaded.size() && std::equal(first, first + bytes, uploaded.begin())) return;
        g.BindBuffer(target, buffer);
        if (bytes > capacity) {
            // Doubling keeps slow growth from reallocating often: from 1000 bytes, a need for 1200
            // gives 2000, while a need for 5000 gives exactly 5000.
            capacity = std::max(bytes, capacity * 2);
            g.BufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
            // Respecifying the storage discards its contents, so the copy must not match against
            // them any more.
            uploaded.clear();
        }
        g.BufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
        // Past the first frames the copy has its room: assigning allocates nothing.
        if (uploaded.size() < bytes) uploaded.resize(bytes);
        std::copy(first, first + bytes, uploaded.begin());
    };
    stream(GL_ARRAY_BUFFER, m_vertexBuffer, m_vertexCapacity, m_uploadedVertices, m_batchVertices.data(),
           m_batchVertices.size() * sizeof(Vertex));
    stream(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer, m_indexCapacity, m_uploadedIndices, m_batchIndices.data(),
           m_batchIndices.size() * sizeof(uint16_t));
}

void GlRenderer::draw(const Command& key, const DrawRange& range) {
    if (!bindState(key.texture, key.shader, key.blend)) return;
    const gl::Api& g = gl::api();
    g.BindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    g.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    // Must follow the vertex buffer's binding, because glVertexAttribPointer records the buffer
    // bound at that moment.
    pointAttributesAt(range.firstVertex);
    // With a buffer bound, the last argument is a byte offset: a first index of 12 becomes 24.
    g.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.indexCount), GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(static_cast<uintptr_t>(range.firstIndex) * sizeof(uint16_t)));
}

void GlRenderer::pointAttributesAt(uint32_t firstVertex) {
    if (firstVertex == m_attributesAt) return;
    const gl::Api& g = gl::api();
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    const uintptr_t base = static_cast<uintptr_t>(firstVertex) * sizeof(Vertex);
    g.VertexAttribPointer(ShaderProgram::kPositionAttribute, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(Vertex, x)));
    // The colour's four bytes are normalized, so the shader sees 0 to 255 as 0 to 1.
    g.VertexAttribPointer(ShaderProgram::kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(base + offsetof(Vertex, color)));
    g.VertexAttribPointer(ShaderProgram::kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(Vertex, u)));
    m_attributesAt = firstVertex;
}

bool GlRenderer::bindState(Texture* texture, ShaderProgram* shader, BlendFunc blend) {
    const gl::Api& g = gl::api();
    // No program means the stock one; a program that does not build falls back to it too rather
    // than drawing nothing.
    ShaderProgram* program = resolveShader(texture, shader);
    if (program && program != m_boundShader && !program->use()) program = resolveShader(texture, nullptr);
    if (!program) {
        if (!m_noProgramLogged) log::write("GlRenderer: no program builds for a draw; it is skipped");
        m_noProgramLogged = true;
        return false;
    }
    if (program != m_boundShader) {
        program->use();
        // Uniforms belong to their program, so each switch sends the projection again. As
        // restoreState forgets the bound program, the first draw of a frame also picks up a
        // changed viewport.
        program->setMvpMatrix(m_projection);
        m_boundShader = program;
    }
    const unsigned name = texture ? texture->getGlName() : 0;
    if (name != m_boundTexture) {
        // A custom command may have left another texture unit active.
        g.ActiveTexture(GL_TEXTURE0);
        g.BindTexture(GL_TEXTURE_2D, name);
        m_boundTexture = name;
    }
    if (!(blend == m_boundBlend)) {
        g.BlendFunc(blend.source, blend.destination);
        m_boundBlend = blend;
    }
    return true;
}

void GlRenderer::restoreState() {
    const gl::Api& g = gl::api();
    g.Viewport(static_cast<GLint>(m_windowRect.origin.x), static_cast<GLint>(m_windowRect.origin.y),
               static_cast<GLsizei>(m_windowRect.size.width), static_cast<GLsizei>(m_windowRect.size.height));
    g.Enable(GL_BLEND);
    g.Disable(GL_DEPTH_TEST);
    g.Disable(GL_CULL_FACE);
    g.BindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    g.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    g.EnableVertexAttribArray(ShaderProgram::kPositionAttribute);
    g.EnableVertexAttribArray(ShaderProgram::kColorAttribute);
    g.EnableVertexAttribArray(ShaderProgram::kTexCoordAttribute);
    // This value forces the next call to set the pointers even if they were last set for vertex 0.
    m_attributesAt = ~0u;
    pointAttributesAt(0);
    if (!m_scissors.empty()) applyScissor();
    m_boundShader = nullptr;
    // Zero is a real value here, used by draws without a texture, so it could not mean unknown.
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
    // Edges are rounded, not sizes, so neighbouring rectangles still meet: 0 to 10.4 and 10.4 to
    // 20.6 become 0 to 10 and 10 to 21.
    const int ix0 = static_cast<int>(std::lround(x0)), iy0 = static_cast<int>(std::lround(y0));
    return {ix0, iy0, std::max(0, static_cast<int>(std::lround(x1)) - ix0),
            std::max(0, static_cast<int>(std::lround(y1)) - iy0)};
}

bool GlRenderer::readPixels(int& width, int& height, std::vector<uint8_t>& rgba) {
    // On failure the output arguments are left as they were.
    if (!m_ready || m_surfaceWidth <= 0 || m_surfaceHeight <= 0) return false;
    const gl::Api& g = gl::api();
    width = m_surfaceWidth;
    height = m_surfaceHeight;
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height));
    // Rows have to lie exactly row bytes apart; an alignment of 8, for example, would pad a
    // 3-pixel row from 12 to 16 bytes.
    g.PixelStorei(GL_PACK_ALIGNMENT, 1);
    g.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    rgba.resize(bottomUp.size());
    // GL returns the bottom row first, so the rows are reversed: with height 3, output row 0 comes
    // from row 2.
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.data() + static_cast<size_t>(height - 1 - y) * row, row,
                    rgba.data() + static_cast<size_t>(y) * row);
    return true;
}

}  // namespace engine
