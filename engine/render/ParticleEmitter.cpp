/*
 * Simulates particles on the CPU and submits them as one batch of textured quads. Settings come
 * from a property list, where numbers are clamped on reading, or straight from code, where they
 * are not. Each update first emits new particles, then ages and moves all of them, and finally
 * detaches a finished emitter if asked to. Drawing turns the current particles into world-space
 * vertices. All emitters share one random generator, so the order in which they emit decides which
 * values each one gets.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "engine/platform/Log.h"
#include "engine/platform/Plist.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureStore.h"

namespace engine {

namespace {

// Effects draw from a generator of their own: how many particles a visual effect spawns must
// never move the game's lrand48 sequence. Seeded once with a constant so runs repeat.
std::minstd_rand& effectRandom() {
    static std::minstd_rand generator(20261224);
    return generator;
}

// -1 .. 1.
float spread() {
    std::minstd_rand& random = effectRandom();
    const auto span = static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
    // The draw is shifted to start at 0 and scaled to 0..1 before being stretched, so the smallest
    // draw gives -1 and the largest gives 1.
    return static_cast<float>(random() - std::minstd_rand::min()) / span * 2 - 1;
}

// The key's number, clamped to lo..hi in floating point (so any later cast is defined); a value
// that is missing or not a number (NaN, infinity) takes the fallback.
float readNumber(const PlistValue& d, const char* key, float fallback, float lo, float hi) {
    if (!d.has(key)) return fallback;
    const double value = d[key].asReal();
    if (!std::isfinite(value)) return fallback;
    return static_cast<float>(std::clamp(value, static_cast<double>(lo), static_cast<double>(hi)));
}

void readColor(const PlistValue& d, const char* key, float out[4]) {
    if (!d.has(key) || !d[key].isArray()) return;
    const auto& items = d[key].asArray();
    // Entries that are absent or not finite leave the component as it was: an array of three
    // numbers changes the colour and keeps the default alpha.
    for (size_t i = 0; i < 4 && i < items.size(); ++i) {
        const double value = items[i].asReal();
        if (std::isfinite(value)) out[i] = static_cast<float>(std::clamp(value, 0.0, 1.0));
    }
}

// NaN (only from settings made in code; files are clamped) counts as 0.
uint8_t toByte(float unit) { return unit > 0 ? static_cast<uint8_t>(std::min(unit, 1.0f) * 255 + 0.5f) : 0; }

}  // namespace

// Affects emitters that already exist as well, since they draw from the same generator.
void ParticleEmitter::seedEffects(unsigned seed) { effectRandom().seed(seed); }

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
    // Sane ranges: a hostile or broken file may ask for anything, and a particle the size of a
    // planet costs the frame its fill rate.
    constexpr float kMaxParticles = 16000, kMaxRate = 100000, kMaxSeconds = 1e6f, kMaxLife = 1000;
    constexpr float kMaxAngle = 36000, kMaxSpeed = 10000, kMaxAcceleration = 100000, kMaxSize = 1024;
    constexpr float kMaxSpin = 100000, kMaxOffset = 10000;
    const auto spanned = [&](const char* key, float fallback, float limit) {
        return readNumber(d, key, fallback, -limit, limit);
    };
    const auto positive = [&](const char* key, float fallback, float limit) {
        return readNumber(d, key, fallback, 0, limit);
    };
    // Any negative duration means endless emission, because update compares it only when it is at
    // least 0.
    s.duration = readNumber(d, "duration", s.duration, -1, kMaxSeconds);
    // Clamping comes before the cast to int, so a file asking for 50000 gets 16000. That also
    // stays below the 16383 quads that draw can index.
    s.maxParticles = static_cast<int>(positive("maxParticles", static_cast<float>(s.maxParticles), kMaxParticles));
    s.emissionRate = positive("emissionRate", s.emissionRate, kMaxRate);
    s.lifespan = positive("lifespan", s.lifespan, kMaxLife);
    s.lifespanVariance = positive("lifespanVariance", s.lifespanVariance, kMaxLife);
    s.angle = spanned("angle", s.angle, kMaxAngle);
    s.angleVariance = spanned("angleVariance", s.angleVariance, kMaxAngle);
    s.speed = spanned("speed", s.speed, kMaxSpeed);
    s.speedVariance = spanned("speedVariance", s.speedVariance, kMaxSpeed);
    s.gravity = {spanned("gravityX", 0, kMaxAcceleration), spanned("gravityY", 0, kMaxAcceleration)};
    s.radialAcceleration = spanned("radialAcceleration", 0, kMaxAcceleration);
    s.radialAccelerationVariance = spanned("radialAccelerationVariance", 0, kMaxAcceleration);
    s.tangentialAcceleration = spanned("tangentialAcceleration", 0, kMaxAcceleration);
    s.tangentialAccelerationVariance = spanned("tangentialAccelerationVariance", 0, kMaxAcceleration);
    s.startSize = positive("startSize", s.startSize, kMaxSize);
    s.startSizeVariance = positive("startSizeVariance", 0, kMaxSize);
    s.endSize = readNumber(d, "endSize", s.endSize, -1, kMaxSize);  // -1 keeps the start size
    s.endSizeVariance = positive("endSizeVariance", 0, kMaxSize);
    s.startSpin = spanned("startSpin", 0, kMaxSpin);
    s.startSpinVariance = spanned("startSpinVariance", 0, kMaxSpin);
    s.endSpin = spanned("endSpin", 0, kMaxSpin);
    s.endSpinVariance = spanned("endSpinVariance", 0, kMaxSpin);
    readColor(d, "startColor", s.startColor);
    readColor(d, "startColorVariance", s.startColorVariance);
    readColor(d, "endColor", s.endColor);
    readColor(d, "endColorVariance", s.endColorVariance);
    s.positionVariance = {positive("positionVarianceX", 0, kMaxOffset), positive("positionVarianceY", 0, kMaxOffset)};
    s.texture = d["texture"].asString();
    s.additive = d.has("blendAdditive") && d["blendAdditive"].asBoolean();
    return true;
}

bool ParticleEmitter::init(const Settings& settings) {
    m_settings = settings;
    if (!settings.texture.empty()) {
        // A missing picture does not fail init: the particles are still simulated, and draw
        // returns early.
        m_texture = TextureStore::shared().addImage(settings.texture);
        if (m_texture)
            m_texture->retain();
        else
            log::write("ParticleEmitter: no picture '%s'; particles stay invisible", settings.texture.c_str());
    }
    // maxParticles must not be negative here, as the cast would turn it into a huge size. Since
    // update never emits beyond this number, the vector does not reallocate while running.
    m_particles.reserve(static_cast<size_t>(settings.maxParticles));
    scheduleUpdate();
    return true;
}

ParticleEmitter::~ParticleEmitter() {
    if (m_texture) m_texture->release();
}

// Ends emission only; living particles go on moving and fading in update until their time runs
// out.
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

// The order of the spread() calls is part of the result: adding, removing or moving one changes
// every later particle for a given seed. One particle takes 18 draws, or 19 when endSize is not
// negative.
void ParticleEmitter::emitOne() {
    const Settings& s = m_settings;
    Particle p;
    // A lifespan of 1 with variance 0.5 gives 0.5 to 1.5 seconds. A variance larger than the
    // lifespan can reach below zero, which is cut to 0.
    p.timeToLive = std::max(0.0f, s.lifespan + s.lifespanVariance * spread());
    p.position = {s.positionVariance.x * spread(), s.positionVariance.y * spread()};
    const float angle = (s.angle + s.angleVariance * spread()) * std::numbers::pi_v<float> / 180;
    const float speed = s.speed + s.speedVariance * spread();
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.radialAcceleration = s.radialAcceleration + s.radialAccelerationVariance * spread();
    p.tangentialAcceleration = s.tangentialAcceleration + s.tangentialAccelerationVariance * spread();
    // Divisor for the per-second rates below; the floor prevents division by zero for a particle
    // with no life.
    const float life = std::max(p.timeToLive, 1e-4f);
    for (int i = 0; i < 4; ++i) {
        const float start = std::clamp(s.startColor[i] + s.startColorVariance[i] * spread(), 0.0f, 1.0f);
        const float end = std::clamp(s.endColor[i] + s.endColorVariance[i] * spread(), 0.0f, 1.0f);
        p.color[i] = start;
        // Change per second: alpha going from 1 to 0 over 2 seconds gives -0.5.
        p.colorDelta[i] = (end - start) / life;
    }
    p.size = std::max(0.0f, s.startSize + s.startSizeVariance * spread());
    // A negative endSize keeps the particle's own start size, variance included, so its size does
    // not change.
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
        // Time is not counted while the emitter is full, so a long stretch at the limit is not
        // repaid as a burst once particles die.
        if (m_particles.size() < static_cast<size_t>(m_settings.maxParticles)) m_emitCounter += dt;
        // At 10 particles per second the interval is 0.1: a step of 0.25 emits two and carries
        // 0.05 into the next update. The small tolerance keeps rounding error from delaying a
        // particle by a frame.
        while (m_particles.size() < static_cast<size_t>(m_settings.maxParticles) && m_emitCounter + 1e-5f >= interval) {
            emitOne();
            m_emitCounter -= interval;
        }
        m_elapsed += dt;
        // Tested after emitting, so the update that reaches the duration still spawns its
        // particles, and a duration of 0 allows one update of emission.
        if (m_settings.duration >= 0 && m_elapsed + 1e-5f >= m_settings.duration) stopSystem();
    }

    for (size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // The last particle fills the gap, which avoids shifting the rest but changes their
            // order. i stays put so that the moved particle gets its own step.
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        Vec2 radial;
        const float distance = p.position.length();
        // Unit vector away from the emitter's origin; a particle exactly on the origin has no
        // direction, and the division is skipped.
        if (distance > 0) radial = p.position * (1 / distance);
        // The radial direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
        const Vec2 tangential{-radial.y, radial.x};
        const Vec2 acceleration =
            m_settings.gravity + radial * p.radialAcceleration + tangential * p.tangentialAcceleration;
        p.velocity = p.velocity + acceleration * dt;
        // Uses the velocity just updated: from rest, with gravity -100 and dt 0.1, the velocity
        // becomes -10 and the particle moves by -1 in this step.
        p.position = p.position + p.velocity * dt;
        for (int c = 0; c < 4; ++c) p.color[c] = std::clamp(p.color[c] + p.colorDelta[c] * dt, 0.0f, 1.0f);
        p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
        p.rotation += p.rotationDelta * dt;
        ++i;
    }

    if (!m_active && m_particles.empty() && m_autoRemove && getParent()) {
        // Unschedule before leaving the parent, and touch no member afterwards: the removal may
        // drop the last reference to this emitter.
        unscheduleUpdate();
        removeFromParent();
    }
}

void ParticleEmitter::draw(Renderer& renderer, const Affine& world) {
    if (!m_texture || m_particles.empty()) return;
    const float opacity = getDisplayedOpacity() / 255.0f;
    std::vector<Vertex>& vertices = m_vertices;
    std::vector<uint16_t>& indices = m_indices;
    vertices.clear();
    indices.clear();
    // Indices are 16 bits wide and a quad takes four vertices, so 16383 quads fit, with 65531 as
    // the highest index. Particles past that are left out of the frame.
    const size_t count = std::min<size_t>(m_particles.size(), 65535 / 4);
    for (size_t i = 0; i < count; ++i) {
        const Particle& p = m_particles[i];
        const float alpha = p.color[3] * opacity;
        // Premultiplied colour for both blends: additive is ONE, ONE on premultiplied pictures.
        const Rgba color{toByte(p.color[0] * alpha), toByte(p.color[1] * alpha), toByte(p.color[2] * alpha), toByte(alpha)};
        const float half = p.size * 0.5f;
        // The minus sign makes a positive rotation turn clockwise with y pointing up.
        const float radians = -p.rotation * std::numbers::pi_v<float> / 180;
        const float c = std::cos(radians), s = std::sin(radians);
        auto corner = [&](float x, float y, float u, float v) {
            const Vec2 local{p.position.x + x * c - y * s, p.position.y + x * s + y * c};
            const Vec2 w = world.apply(local);
            return Vertex{w.x, w.y, 0, color, u, v};
        };
        const auto base = static_cast<uint16_t>(vertices.size());
        // The lower corners take v = 1 and the upper ones v = 0, because picture rows start at the
        // top.
        vertices.push_back(corner(-half, -half, 0, 1));
        vertices.push_back(corner(half, -half, 1, 1));
        vertices.push_back(corner(-half, half, 0, 0));
        vertices.push_back(corner(half, half, 1, 0));
        // Two triangles, 0-1-2 and 1-3-2, share the diagonal and wind the same way.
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
