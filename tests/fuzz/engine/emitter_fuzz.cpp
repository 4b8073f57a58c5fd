// Any bytes as a particle emitter description: the settings land in their ranges, and two seconds
// of emitting and drawing keep the particle count under the cap and every vertex finite.
#include <cmath>
#include <cstdlib>
#include <string>

#include "EngineFuzz.h"
#include "engine/core/RefCounted.h"
#include "engine/platform/Plist.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleEmitter.h"

using engine::ParticleEmitter;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engineFuzzFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const engine::PlistValue description =
        engine::plist::parse(std::string(reinterpret_cast<const char*>(data), size));
    ParticleEmitter::Settings settings;
    if (!ParticleEmitter::readSettings(description, settings)) return 0;
    if (settings.maxParticles < 0 || settings.maxParticles > 16000) abort();
    if (!(settings.startSize >= 0 && settings.startSize <= 1024)) abort();
    for (float c : settings.startColor)
        if (!(c >= 0 && c <= 1)) abort();
    settings.texture.clear();  // particles are drawn without a picture here
    ParticleEmitter::seedEffects(1);
    ParticleEmitter* emitter = ParticleEmitter::createWithSettings(settings);
    if (!emitter) abort();
    engine::NullRenderer renderer;
    renderer.setViewport({800, 480}, {0, 0, 800, 480});
    for (int frame = 0; frame < 4; ++frame) {
        emitter->update(0.5f);
        if (emitter->getParticleCount() > static_cast<size_t>(settings.maxParticles)) abort();
        for (const ParticleEmitter::Particle& p : emitter->getParticles())
            if (!std::isfinite(p.size) || p.size < 0 || p.size > 2048) abort();
        renderer.beginFrame({});
        emitter->draw(renderer, engine::Affine::identity());
        renderer.endFrame();
    }
    engine::ReleasePool::current().drain();
    return 0;
}
