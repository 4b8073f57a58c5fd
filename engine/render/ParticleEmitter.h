#pragma once
// A particle effect described by a property list (emission rate, life, direction, speed, gravity,
// size, spin and colour with their variances, a texture and additive or normal blending).
// Particles live in the emitter's own space; random draws come from a generator of the effects'
// own (seeded once with a constant, so runs repeat and the game's lrand48 draws never shift).
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/Renderer.h"

namespace engine {

class PlistValue;
class Texture;

class ParticleEmitter : public Node {
public:
    // What the description file holds.
    struct Settings {
        float duration = -1;  // seconds of emission; -1 = for ever
        int maxParticles = 100;
        float emissionRate = 10;  // particles per second
        float lifespan = 1, lifespanVariance = 0;
        float angle = 90, angleVariance = 0;  // degrees, counter-clockwise from +x
        float speed = 0, speedVariance = 0;
        Vec2 gravity;
        float radialAcceleration = 0, radialAccelerationVariance = 0;
        float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
        float startSize = 10, startSizeVariance = 0;
        float endSize = -1, endSizeVariance = 0;  // -1 = keep the start size
        float startSpin = 0, startSpinVariance = 0;
        float endSpin = 0, endSpinVariance = 0;
        float startColor[4] = {1, 1, 1, 1}, startColorVariance[4] = {0, 0, 0, 0};
        float endColor[4] = {1, 1, 1, 0}, endColorVariance[4] = {0, 0, 0, 0};
        Vec2 positionVariance;
        std::string texture;
        bool additive = false;
    };

    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float radialAcceleration = 0, tangentialAcceleration = 0;
        float color[4] = {1, 1, 1, 1}, colorDelta[4] = {0, 0, 0, 0};
        float size = 0, sizeDelta = 0;
        float rotation = 0, rotationDelta = 0;
        float timeToLive = 0;
    };

    // Restarts the effects' generator (tests, replays).
    static void seedEffects(unsigned seed);
    // From a description file (assets path). Autoreleased; null and a log line when it is missing.
    static ParticleEmitter* create(const std::string& plistFile);
    static ParticleEmitter* createWithSettings(const Settings& settings);
    bool init(const Settings& settings);
    // Reads the description; false when `description` is no dictionary.
    static bool readSettings(const PlistValue& description, Settings& out);

    // Emission time in seconds; -1 emits for ever.
    void setDuration(float seconds) { m_settings.duration = seconds; }
    float getDuration() const { return m_settings.duration; }
    // Removes the emitter from its parent once it stopped and its last particle died.
    void setAutoRemoveOnFinish(bool on) { m_autoRemove = on; }
    bool isAutoRemoveOnFinish() const { return m_autoRemove; }
    void stopSystem();
    void resetSystem();
    bool isActive() const { return m_active; }
    size_t getParticleCount() const { return m_particles.size(); }
    const std::vector<Particle>& getParticles() const { return m_particles; }
    const Settings& getSettings() const { return m_settings; }
    Texture* getTexture() const { return m_texture; }

    void update(float dt) override;
    void draw(Renderer& renderer, const Affine& world) override;

    ParticleEmitter() = default;

protected:
    ~ParticleEmitter() override;

private:
    void emitOne();

    Settings m_settings;
    std::vector<Particle> m_particles;
    // The frame's vertices, kept so steady frames allocate nothing.
    std::vector<Vertex> m_vertices;
    std::vector<uint16_t> m_indices;
    Texture* m_texture = nullptr;  // retained
    bool m_active = true;
    bool m_autoRemove = false;
    float m_elapsed = 0;
    float m_emitCounter = 0;
};

}  // namespace engine
