#pragma once
// A renderer without GL for the CPU-side measurement: it keeps each frame's commands, orders them
// by global z (stable) and counts the draw calls the batching rule gives (runs of the same
// texture, shader and blend), so the cost is the walk, the transforms and the batch build.
#include <vector>

#include "engine/render/Renderer.h"

class CountingRenderer : public engine::Renderer {
public:
    void setViewport(engine::Size, engine::Rect) override {}
    void beginFrame(engine::Rgba) override;
    void endFrame() override;
    void submitQuad(const engine::Quad& quad, engine::Texture* texture, engine::ShaderProgram* shader,
                    engine::BlendFunc blend, float globalZ) override;
    void submitTriangles(const engine::Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                         size_t indexCount, engine::Texture* texture, engine::ShaderProgram* shader,
                         engine::BlendFunc blend, float globalZ) override;
    void submitCustom(float globalZ, std::function<void(engine::Renderer&)> command) override;
    void pushClip(const engine::Rect& worldRect, float globalZ) override;
    void popClip(float globalZ) override;
    bool drawsPixels() const override { return false; }

private:
    struct Command {
        float z;
        engine::Texture* texture;
        engine::ShaderProgram* shader;
        engine::BlendFunc blend;
        unsigned vertices;
        bool batchable;
    };
    std::vector<Command> m_commands;
    std::vector<engine::Vertex> m_vertices;
};
