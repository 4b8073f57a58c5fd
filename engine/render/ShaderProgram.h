#pragma once
// A GLSL program. Sources are written in GLSL ES 1.00 without a #version line; the version header
// of the running context is put in front of each stage. Vertex attributes are bound by name to the
// renderer's locations (a_position 0, a_color 1, a_texCoord 2); the renderer sets u_MVPMatrix
// (world -> clip space) and u_texture (unit 0). Without a GL context a program keeps its sources
// and compiles when a context appears, so nodes can hold programs in device-free tests.
#include <map>
#include <string>
#include <vector>

#include "engine/core/RefCounted.h"

namespace engine {

class ShaderProgram : public RefCounted {
public:
    static constexpr int kPositionAttribute = 0;
    static constexpr int kColorAttribute = 1;
    static constexpr int kTexCoordAttribute = 2;

    // Autoreleased programs with the three standard attributes bound, linked and with their
    // uniforms fetched. Null (and a log line with the compiler's words) when a file is missing or
    // the sources do not build.
    static ShaderProgram* createFromFiles(const std::string& vertexFile, const std::string& fragmentFile);
    static ShaderProgram* createFromSources(const std::string& vertexSource, const std::string& fragmentSource);

    // Programs every renderer draws with when a node names none: textured quads and flat colour.
    static ShaderProgram* textured();
    static ShaderProgram* flatColor();

    // Binds an attribute name to a location; takes effect at the next link().
    void bindAttribute(const std::string& name, int location);
    // Compiles (if needed) and links; false and a log line when that fails.
    bool link();
    // Looks up u_MVPMatrix, u_texture and every uniform asked for by name since.
    void updateUniforms();

    // Makes the program current (compiling it first for a new context). False without a usable
    // GL program (no context, or it failed to build).
    bool use();
    // World -> clip-space matrix, column-major. The program must be in use.
    void setMvpMatrix(const float matrix[16]);
    void setUniform(const std::string& name, float value);
    void setUniform(const std::string& name, float x, float y);
    void setUniform(const std::string& name, float x, float y, float z, float w);
    void setUniform(const std::string& name, int value);
    // -1 when the program has no such uniform or no GL program.
    int uniformLocation(const std::string& name);

    unsigned getGlName() const { return m_program; }

    // Called while a context is still current, before it goes.
    static void releaseAllDeviceObjects();

    ShaderProgram();

protected:
    ~ShaderProgram() override;

private:
    bool init(const std::string& vertexSource, const std::string& fragmentSource);
    bool build();
    void dropDeviceObject();

    std::string m_vertexSource;
    std::string m_fragmentSource;
    std::vector<std::pair<std::string, int>> m_attributes;
    std::map<std::string, int> m_uniforms;
    unsigned m_program = 0;
    int m_mvpLocation = -1;
    int m_textureLocation = -1;
    bool m_failed = false;
};

}  // namespace engine
