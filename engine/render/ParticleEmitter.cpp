#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "engine/platform/Log.h"
#include "engine/platform/Plist.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureStore.h"

namespace engine {

namespace {

// -1 .. 1 from the game's one random generator.
float spread() { return static_cast<float>(lrand48()) / 2147483648.0f * 2 - 1; }

float readNumber(const PlistValue& d, const char* key, float fallback) {
    return d.has(key) ? static_cast<float>(d[key].asReal()) : fallback;
}

void readColor(const PlistValue& d, const char* key, float out[4]) {
    if (!d.has(key) || !d[key].isArray()) return;
    const auto& items = d[key].asArray();
    for (size_t i = 0; i < 4 && i < items.size(); ++i) out[i] = static_cast<float>(items[i].asReal());
}

uint8_t toByte(float unit) { return static_cast<uint8_t>(std::clamp(unit, 0.0f, 1.0f) * 255 + 0.5f); }

}  // namespace

ParticleEmitter* ParticleEmitter::create(const std::string& plistFile) {
    const PlistValue description = plist::load(plistFile);
    Settings settings;
    if (!readSettings(description, settings)) {
        log::write("ParticleEmitter: no emitter in '%s'", plistFile.c_str());
        return nullptr;
    }
    return createWithSettings(settings);
}

ParticleEmitter* ParticleEmitter::createWithSettings(const Settings& settings) {
    auto* emitter = new ParticleEmitter();
    if (!emitter->init(settings)) {
        emitter->release();
        return nullptr;
    }
    return autoreleased(emitter);
}

bool ParticleEmitter::readSettings(const PlistValue& d, Settings& s) {
    if (!d.isDictionary()) return false;
    s.duration = readNumber(d, "duration", s.duration);
    s.maxParticles = static_cast<int>(readNumber(d, "maxParticles", static_cast<float>(s.maxParticles)));
    s.emissionRate = readNumber(d, "emissionRate", s.emissionRate);
    s.lifespan = readNumber(d, "lifespan", s.lifespan);
    s.lifespanVariance = readNumber(d, "lifespanVariance", s.lifespanVariance);
    s.angle = readNumber(d, "angle", s.angle);
    s.angleVariance = readNumber(d, "angleVariance", s.angleVariance);
    s.speed = readNumber(d, "speed", s.speed);
    s.speedVariance = readNumber(d, "speedVariance", s.speedVariance);
    s.gravity = {readNumber(d, "gravityX", 0), readNumber(d, "gravityY", 0)};
    s.radialAcceleration = readNumber(d, "radialAcceleration", 0);
    s.radialAccelerationVariance = readNumber(d, "radialAccelerationVariance", 0);
    s.tangentialAcceleration = readNumber(d, "tangentialAcceleration", 0);
    s.tangentialAccelerationVariance = readNumber(d, "tangentialAccelerationVariance", 0);
    s.startSize = readNumber(d, "startSize", s.startSize);
    s.startSizeVariance = readNumber(d, "startSizeVariance", 0);
    s.endSize = readNumber(d, "endSize", s.endSize);
    s.endSizeVariance = readNumber(d, "endSizeVariance", 0);
    s.startSpin = readNumber(d, "startSpin", 0);
    s.startSpinVariance = readNumber(d, "startSpinVariance", 0);
    s.endSpin = readNumber(d, "endSpin", 0);
    s.endSpinVariance = readNumber(d, "endSpinVariance", 0);
    readColor(d, "startColor", s.startColor);
    readColor(d, "startColorVariance", s.startColorVariance);
    readColor(d, "endColor", s.endColor);
    readColor(d, "endColorVariance", s.endColorVariance);
    s.positionVariance = {readNumber(d, "positionVarianceX", 0), readNumber(d, "positionVarianceY", 0)};
    s.texture = d["texture"].asString();
    s.additive = d.has("blendAdditive") && d["blendAdditive"].asBoolean();
    s.maxParticles = std::clamp(s.maxParticles, 0, 16000);
    return true;
}

bool ParticleEmitter::init(const Settings& settings) {
    m_settings = settings;
    if (!settings.texture.empty()) {
        m_texture = TextureStore::shared().addImage(settings.texture);
        if (m_texture)
            m_texture->retain();
        else
            log::write("ParticleEmitter: no picture '%s'; particles stay invisible", settings.texture.c_str());
    }
    m_particles.reserve(static_cast<size_t>(settings.maxParticles));
    scheduleUpdate();
    return true;
}

ParticleEmitter::~ParticleEmitter() {
    if (m_texture) m_texture->release();
}

void ParticleEmitter::stopSystem() {
    m_active = false;
    m_emitCounter = 0;
}

void ParticleEmitter::resetSystem() {
    m_active = true;
    m_elapsed = 0;
    m_emitCounter = 0;
    m_particles.clear();
}

void ParticleEmitter::emitOne() {
    const Settings& s = m_settings;
    Particle p;
    p.timeToLive = std::max(0.0f, s.lifespan + s.lifespanVariance * spread());
    p.position = {s.positionVariance.x * spread(), s.positionVariance.y * spread()};
    const float angle = (s.angle + s.angleVariance * spread()) * std::numbers::pi_v<float> / 180;
    const float speed = s.speed + s.speedVariance * spread();
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.radialAcceleration = s.radialAcceleration + s.radialAccelerationVariance * spread();
    p.tangentialAcceleration = s.tangentialAcceleration + s.tangentialAccelerationVariance * spread();
    const float life = std::max(p.timeToLive, 1e-4f);
    for (int i = 0; i < 4; ++i) {
        const float start = std::clamp(s.startColor[i] + s.startColorVariance[i] * spread(), 0.0f, 1.0f);
        const float end = std::clamp(s.endColor[i] + s.endColorVariance[i] * spread(), 0.0f, 1.0f);
        p.color[i] = start;
        p.colorDelta[i] = (end - start) / life;
    }
    p.size = std::max(0.0f, s.startSize + s.startSizeVariance * spread());
    const float endSize = s.endSize < 0 ? p.size : std::max(0.0f, s.endSize + s.endSizeVariance * spread());
    p.sizeDelta = (endSize - p.size) / life;
    p.rotation = s.startSpin + s.startSpinVariance * spread();
    const float endSpin = s.endSpin + s.endSpinVariance * spread();
    p.rotationDelta = (endSpin - p.rotation) / life;
    m_particles.push_back(p);
}

void ParticleEmitter::update(float dt) {
    if (m_active && m_settings.emissionRate > 0) {
        const float interval = 1 / m_settings.emissionRate;
        if (m_particles.size() < static_cast<size_t>(m_settings.maxParticles)) m_emitCounter += dt;
        while (m_particles.size() < static_cast<size_t>(m_settings.maxParticles) && m_emitCounter + 1e-5f >= interval) {
            emitOne();
            m_emitCounter -= interval;
        }
        m_elapsed += dt;
        if (m_settings.duration >= 0 && m_elapsed + 1e-5f >= m_settings.duration) stopSystem();
    }

    for (size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        Vec2 radial;
        const float distance = p.position.length();
        if (distance > 0) radial = p.position * (1 / distance);
        const Vec2 tangential{-radial.y, radial.x};
        const Vec2 acceleration =
            m_settings.gravity + radial * p.radialAcceleration + tangential * p.tangentialAcceleration;
        p.velocity = p.velocity + acceleration * dt;
        p.position = p.position + p.velocity * dt;
        for (int c = 0; c < 4; ++c) p.color[c] = std::clamp(p.color[c] + p.colorDelta[c] * dt, 0.0f, 1.0f);
        p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
        p.rotation += p.rotationDelta * dt;
        ++i;
    }

    if (!m_active && m_particles.empty() && m_autoRemove && getParent()) {
        unscheduleUpdate();
        removeFromParent();
    }
}

void ParticleEmitter::draw(Renderer& renderer, const Affine& world) {
    if (!m_texture || m_particles.empty()) return;
    const float opacity = getDisplayedOpacity() / 255.0f;
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
    const size_t count = std::min<size_t>(m_particles.size(), 65535 / 4);
    vertices.reserve(count * 4);
    indices.reserve(count * 6);
    for (size_t i = 0; i < count; ++i) {
        const Particle& p = m_particles[i];
        const float alpha = p.color[3] * opacity;
        // Premultiplied colour for both blends: additive is ONE, ONE on premultiplied pictures.
        const Rgba color{toByte(p.color[0] * alpha), toByte(p.color[1] * alpha), toByte(p.color[2] * alpha), toByte(alpha)};
        const float half = p.size * 0.5f;
        const float radians = -p.rotation * std::numbers::pi_v<float> / 180;
        const float c = std::cos(radians), s = std::sin(radians);
        auto corner = [&](float x, float y, float u, float v) {
            const Vec2 local{p.position.x + x * c - y * s, p.position.y + x * s + y * c};
            const Vec2 w = world.apply(local);
            return Vertex{w.x, w.y, 0, color, u, v};
        };
        const auto base = static_cast<uint16_t>(vertices.size());
        vertices.push_back(corner(-half, -half, 0, 1));
        vertices.push_back(corner(half, -half, 1, 1));
        vertices.push_back(corner(-half, half, 0, 0));
        vertices.push_back(corner(half, half, 1, 0));
        const uint16_t quad[6] = {base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2),
                                  static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 3),
                                  static_cast<uint16_t>(base + 2)};
        indices.insert(indices.end(), quad, quad + 6);
    }
    const BlendFunc blend = m_settings.additive ? BlendFunc{1, 1} : BlendFunc::premultiplied;
    renderer.submitTriangles(vertices.data(), vertices.size(), indices.data(), indices.size(), m_texture, nullptr,
                             blend, getGlobalZOrder());
}

}  // namespace engine
