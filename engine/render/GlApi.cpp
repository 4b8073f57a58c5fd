/*
 * Holds the single table of GL function pointers that the renderer calls through, along with two
 * flags about the context. load fills the table by name through the given loader, api hands it
 * out, and unload empties it. load has to succeed before a pointer from the table is called, since
 * the pointers are null until then.
 */
#include "engine/render/GlApi.h"

#include "engine/platform/Log.h"

namespace engine::gl {

namespace {
Api g_api{};
bool g_loaded = false;
bool g_gles = false;

template <typename Fn>
bool resolve(ProcLoader loader, Fn& slot, const char* name) {
    slot = reinterpret_cast<Fn>(loader(name));
    if (!slot) log::write("GL: the driver has no %s", name);
    return slot != nullptr;
}
}  // namespace

bool load(ProcLoader loader, bool isGles) {
    bool ok = true;
// resolve stands left of &&, so it runs even after an earlier failure and one pass logs every
// missing name. The macro adds the prefix: ActiveTexture is looked up as "glActiveTexture".
#define QM_GL_ENTRY(name) ok = resolve(loader, g_api.name, "gl" #name) && ok
    QM_GL_ENTRY(ActiveTexture);
    QM_GL_ENTRY(AttachShader);
    QM_GL_ENTRY(BindAttribLocation);
    QM_GL_ENTRY(BindBuffer);
    QM_GL_ENTRY(BindFramebuffer);
    QM_GL_ENTRY(BindTexture);
    QM_GL_ENTRY(BlendFunc);
    QM_GL_ENTRY(BufferData);
    QM_GL_ENTRY(BufferSubData);
    QM_GL_ENTRY(Clear);
    QM_GL_ENTRY(ClearColor);
    QM_GL_ENTRY(CompileShader);
    QM_GL_ENTRY(CreateProgram);
    QM_GL_ENTRY(CreateShader);
    QM_GL_ENTRY(DeleteBuffers);
    QM_GL_ENTRY(DeleteProgram);
    QM_GL_ENTRY(DeleteShader);
    QM_GL_ENTRY(DeleteTextures);
    QM_GL_ENTRY(Disable);
    QM_GL_ENTRY(DisableVertexAttribArray);
    QM_GL_ENTRY(DrawArrays);
    QM_GL_ENTRY(DrawElements);
    QM_GL_ENTRY(Enable);
    QM_GL_ENTRY(EnableVertexAttribArray);
    QM_GL_ENTRY(Finish);
    QM_GL_ENTRY(GenBuffers);
    QM_GL_ENTRY(GenTextures);
    QM_GL_ENTRY(GetError);
    QM_GL_ENTRY(GetIntegerv);
    QM_GL_ENTRY(GetProgramInfoLog);
    QM_GL_ENTRY(GetProgramiv);
    QM_GL_ENTRY(GetShaderInfoLog);
    QM_GL_ENTRY(GetShaderiv);
    QM_GL_ENTRY(GetString);
    QM_GL_ENTRY(GetUniformLocation);
    QM_GL_ENTRY(LinkProgram);
    QM_GL_ENTRY(PixelStorei);
    QM_GL_ENTRY(ReadPixels);
    QM_GL_ENTRY(Scissor);
    QM_GL_ENTRY(ShaderSource);
    QM_GL_ENTRY(TexImage2D);
    QM_GL_ENTRY(TexParameteri);
    QM_GL_ENTRY(Uniform1f);
    QM_GL_ENTRY(Uniform1i);
    QM_GL_ENTRY(Uniform2f);
    QM_GL_ENTRY(Uniform4f);
    QM_GL_ENTRY(UniformMatrix4fv);
    QM_GL_ENTRY(UseProgram);
    QM_GL_ENTRY(VertexAttribPointer);
    QM_GL_ENTRY(Viewport);
#undef QM_GL_ENTRY
    g_loaded = ok;
    g_gles = isGles;
    // A partly filled table is wiped, so after load the pointers are either all set or all null.
    if (!ok) g_api = Api{};
    return ok;
}

void unload() {
    g_api = Api{};
    g_loaded = false;
}

bool isLoaded() { return g_loaded; }
bool isGles() { return g_gles; }
const Api& api() { return g_api; }

}  // namespace engine::gl
