/*
 * Builds GL programs from source text and rebuilds them when their device objects have been
 * dropped. A program keeps its sources and attribute bindings, so it can be created before GL is
 * loaded: link then reports success and use builds it on first need. A registry of living programs
 * lets releaseAllDeviceObjects reset them together. Uniform locations are cached by name and
 * looked up again after a successful build, but values are not kept and must be set again. The
 * uniform setters write to the program current in GL, so use has to come first.
 */
#include "engine/render/ShaderProgram.h"

#include <algorithm>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/render/GlApi.h"

namespace engine {

namespace {

std::vector<ShaderProgram*>& registry() {
    // Never destroyed: programs may die during static destruction.
    static auto* programs = new std::vector<ShaderProgram*>();
    return *programs;
}

// The attribute names must match those bound in init, and u_MVPMatrix the name looked up in
// updateUniforms; a renamed uniform would be skipped silently.
const char* kStandardVertex = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* kTexturedFragment = R"(
uniform sampler2D u_texture;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

// Has no u_texture, so its location is -1 and updateUniforms leaves the sampler alone.
const char* kFlatFragment = R"(
varying lowp vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";

std::string withVersionHeader(const std::string& source, bool fragment) {
    // A version directive must come before other code, so a source that starts with its own is
    // passed through unchanged. Searching backwards from position 0 matches at the very start
    // only.
    if (source.rfind("#version", 0) == 0) return source;
    // GLES fragment shaders have no default precision for floats, so one is added; vertex shaders
    // have one built in. The #line directive restarts line counting after the added header.
    if (gl::isGles())
        return fragment ? "#version 100\nprecision mediump float;\n#line 1\n" + source
                        : "#version 100\n#line 1\n" + source;
    // GLSL 1.20 lacks the precision qualifiers, so they are defined as nothing and the same source
    // compiles on desktop GL.
    return "#version 120\n#define lowp\n#define mediump\n#define highp\n#line 1\n" + source;
}

GLuint compileStage(GLenum stage, const std::string& source) {
    const gl::Api& g = gl::api();
    const std::string full = withVersionHeader(source, stage == GL_FRAGMENT_SHADER);
    GLuint shader = g.CreateShader(stage);
    // Points into `full`, which must live until ShaderSource has copied the text. The null length
    // array there means the string ends at its terminator.
    const char* text = full.c_str();
    g.ShaderSource(shader, 1, &text, nullptr);
    g.CompileShader(shader);
    GLint ok = 0;
    g.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char message[1024] = {};
        // The log has to be read before the shader is deleted. The 0 returned afterwards is never
        // a valid shader name, so callers can test for it.
        g.GetShaderInfoLog(shader, sizeof message, nullptr, message);
        log::write("ShaderProgram: the %s shader does not compile: %s",
                   stage == GL_FRAGMENT_SHADER ? "fragment" : "vertex", message);
        g.DeleteShader(shader);
        return 0;
    }
    return shader;
}

ShaderProgram* g_textured = nullptr;
ShaderProgram* g_flat = nullptr;

}  // namespace

ShaderProgram::ShaderProgram() { registry().push_back(this); }

// Leaving the registry here keeps releaseAllDeviceObjects from reaching a dead program.
ShaderProgram::~ShaderProgram() {
    dropDeviceObject();
    auto& all = registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

ShaderProgram* ShaderProgram::createFromFiles(const std::string& vertexFile, const std::string& fragmentFile) {
    std::string vertex, fragment;
    if (!Files::instance().readText(vertexFile, vertex) || !Files::instance().readText(fragmentFile, fragment)) {
        log::write("ShaderProgram: cannot read '%s' / '%s'", vertexFile.c_str(), fragmentFile.c_str());
        return nullptr;
    }
    return createFromSources(vertex, fragment);
}

ShaderProgram* ShaderProgram::createFromSources(const std::string& vertexSource, const std::string& fragmentSource) {
    auto* program = new ShaderProgram();
    // Fails only if GL is loaded and the build goes wrong. Without GL the program is returned
    // unbuilt, and source errors show up at its first use.
    if (!program->init(vertexSource, fragmentSource)) {
        program->release();
        return nullptr;
    }
    program->autorelease();
    return program;
}

bool ShaderProgram::init(const std::string& vertexSource, const std::string& fragmentSource) {
    m_vertexSource = vertexSource;
    m_fragmentSource = fragmentSource;
    bindAttribute("a_position", kPositionAttribute);
    bindAttribute("a_color", kColorAttribute);
    bindAttribute("a_texCoord", kTexCoordAttribute);
    if (!link()) return false;
    updateUniforms();
    return true;
}

ShaderProgram* ShaderProgram::textured() {
    // The extra reference keeps the shared program alive past its autorelease. If creation fails
    // the pointer stays null and the next call tries again.
    if (!g_textured && (g_textured = createFromSources(kStandardVertex, kTexturedFragment))) g_textured->retain();
    return g_textured;
}

ShaderProgram* ShaderProgram::flatColor() {
    if (!g_flat && (g_flat = createFromSources(kStandardVertex, kFlatFragment))) g_flat->retain();
    return g_flat;
}

// Binding a known name again replaces its location. GL applies bindings at link time, so a change
// on a built program takes effect only after another link().
void ShaderProgram::bindAttribute(const std::string& name, int location) {
    for (auto& [bound, where] : m_attributes) {
        if (bound == name) {
            where = location;
            return;
        }
    }
    m_attributes.emplace_back(name, location);
}

bool ShaderProgram::link() {
    if (!gl::isLoaded()) return true;  // built when a context appears
    // The old program goes first, as build overwrites m_program and its name would be lost. After
    // a failed relink there is therefore no program left to draw with.
    dropDeviceObject();
    m_failed = !build();
    return !m_failed;
}

bool ShaderProgram::build() {
    const gl::Api& g = gl::api();
    GLuint vertex = compileStage(GL_VERTEX_SHADER, m_vertexSource);
    // The fragment stage is skipped if the vertex stage failed, so just the first error is logged.
    GLuint fragment = vertex ? compileStage(GL_FRAGMENT_SHADER, m_fragmentSource) : 0;
    if (!vertex || !fragment) {
        if (vertex) g.DeleteShader(vertex);
        return false;
    }
    GLuint program = g.CreateProgram();
    g.AttachShader(program, vertex);
    g.AttachShader(program, fragment);
    // Must happen before LinkProgram, which fixes the attribute locations.
    for (const auto& [name, location] : m_attributes) g.BindAttribLocation(program, location, name.c_str());
    g.LinkProgram(program);
    // GL keeps attached shaders until the program itself is deleted, so they can be given up here
    // whether or not the link succeeded.
    g.DeleteShader(vertex);
    g.DeleteShader(fragment);
    GLint ok = 0;
    g.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char message[1024] = {};
        g.GetProgramInfoLog(program, sizeof message, nullptr, message);
        log::write("ShaderProgram: the program does not link: %s", message);
        g.DeleteProgram(program);
        return false;
    }
    // Set before updateUniforms, which returns at once while there is no program.
    m_program = program;
    updateUniforms();
    return true;
}

void ShaderProgram::updateUniforms() {
    if (!m_program) return;
    const gl::Api& g = gl::api();
    m_mvpLocation = g.GetUniformLocation(m_program, "u_MVPMatrix");
    m_textureLocation = g.GetUniformLocation(m_program, "u_texture");
    // A new link may assign other locations. This also fills in names that were first asked for
    // before a program existed and were cached as -1.
    for (auto& [name, location] : m_uniforms) location = g.GetUniformLocation(m_program, name.c_str());
    if (m_textureLocation >= 0) {
        // Uniform1i acts on the current program, so this one is made current to point its sampler
        // at texture unit 0, and it stays current afterwards.
        g.UseProgram(m_program);
        g.Uniform1i(m_textureLocation, 0);
    }
}

bool ShaderProgram::use() {
    if (!gl::isLoaded()) return false;
    // Builds lazily, but a failed build is remembered, so a broken shader is not compiled and
    // logged again on each use.
    if (!m_program && !m_failed) m_failed = !build();
    if (!m_program) return false;
    gl::api().UseProgram(m_program);
    return true;
}

void ShaderProgram::setMvpMatrix(const float matrix[16]) {
    if (m_program && m_mvpLocation >= 0) gl::api().UniformMatrix4fv(m_mvpLocation, 1, GL_FALSE, matrix);
}

int ShaderProgram::uniformLocation(const std::string& name) {
    auto it = m_uniforms.find(name);
    // A name the program lacks is cached as -1 too, so GL is asked only once per build.
    if (it == m_uniforms.end())
        it = m_uniforms.emplace(name, m_program ? gl::api().GetUniformLocation(m_program, name.c_str()) : -1).first;
    // Without a program the cached number belongs to a deleted one, so -1 is returned and the
    // setters do nothing.
    return m_program ? it->second : -1;
}

void ShaderProgram::setUniform(const std::string& name, float value) {
    const int location = uniformLocation(name);
    if (location >= 0) gl::api().Uniform1f(location, value);
}

void ShaderProgram::setUniform(const std::string& name, float x, float y) {
    const int location = uniformLocation(name);
    if (location >= 0) gl::api().Uniform2f(location, x, y);
}

void ShaderProgram::setUniform(const std::string& name, float x, float y, float z, float w) {
    const int location = uniformLocation(name);
    if (location >= 0) gl::api().Uniform4f(location, x, y, z, w);
}

void ShaderProgram::setUniform(const std::string& name, int value) {
    const int location = uniformLocation(name);
    if (location >= 0) gl::api().Uniform1i(location, value);
}

void ShaderProgram::dropDeviceObject() {
    // With GL not loaded the name is merely forgotten. The entries in m_uniforms stay, to be
    // refreshed by the next build.
    if (m_program && gl::isLoaded()) gl::api().DeleteProgram(m_program);
    m_program = 0;
    m_mvpLocation = -1;
    m_textureLocation = -1;
}

void ShaderProgram::releaseAllDeviceObjects() {
    for (ShaderProgram* program : registry()) {
        program->dropDeviceObject();
        // Clearing the failure mark gives programs that did not build another try at their next
        // use.
        program->m_failed = false;
    }
}

}  // namespace engine
