// Any bytes as a particle emitter description: the settings land in their ranges, and two seconds
// of emitting and drawing keep the particle count under the cap, every size finite and one quad
// drawn per particle.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "EngineFuzz.h"
#include "engine/core/RefCounted.h"
#include "engine/platform/Plist.h"
#include "engine/platform/PngWriter.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleEmitter.h"

using engine::ParticleEmitter;

namespace {
// Whatever picture the description names, the particles are drawn with this one: without a
// picture an emitter draws nothing.
constexpr const char* kParticlePicture = "particle.png";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!engine::png::write(engineFuzzFolder() + kParticlePicture, 2, 2, std::vector<uint8_t>(16, 255))) abort();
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
    settings.texture = kParticlePicture;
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
        const size_t drawn = std::min<size_t>(emitter->getParticleCount(), 65535 / 4);
        const auto& commands = renderer.lastFrameCommands();
        if (drawn == 0 ? !commands.empty()
                       : commands.size() != 1 || commands[0].vertexCount != 4 * drawn || commands[0].indexCount != 6 * drawn)
            abort();
    }
    engine::ReleasePool::current().drain();
    return 0;
}
