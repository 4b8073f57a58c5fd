/*
 * Tests a particle emitter: how many particles live at a time, when it stops and removes itself,
 * how it reads an effect file, which random numbers it uses and how it treats absurd settings.
 * Counts follow from rate, lifespan and elapsed time, so the tests step the harness and compare
 * with simple arithmetic. Emitters run inside a scene, except in the generator test, which calls
 * update() by hand.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "Harness.h"
#include "engine/core/Scene.h"
#include "engine/platform/Plist.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleEmitter.h"

using engine::ParticleEmitter;

namespace {

// Rate and lifespan have plain values, so the number of particles can be predicted. Speed and
// direction vary, so the positions depend on the random generator.
ParticleEmitter::Settings steadySettings() {
    ParticleEmitter::Settings s;
    s.emissionRate = 10;
    s.lifespan = 1;
    s.maxParticles = 100;
    s.speed = 50;
    s.speedVariance = 20;
    s.angleVariance = 180;
    return s;
}

ParticleEmitter* onScreen(qmtest::Harness& h, ParticleEmitter* emitter) {
    engine::Scene* scene = engine::Scene::create();
    emitter->setPosition(300, 200);
    scene->addChild(emitter);
    h.runScene(scene);
    return emitter;
}

}  // namespace

TEST(ParticleEmitter, CountFollowsRateLifespanAndCap) {
    qmtest::Harness h;
    ParticleEmitter* emitter = ParticleEmitter::createWithSettings(steadySettings());
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(emitter);
    h.runScene(scene);
    // Starting the scene may already have emitted something, so the count is compared with this
    // value and not with zero.
    const size_t afterFirst = emitter->getParticleCount();
    h.stepSeconds(0.5);
    // Half a second at ten a second adds five, and nothing has reached its lifespan of one second
    // yet.
    EXPECT_EQ(emitter->getParticleCount(), afterFirst + 5);
    h.stepSeconds(2);
    // Ten a second, each living one second.
    EXPECT_NEAR(static_cast<double>(emitter->getParticleCount()), 10, 1);

    ParticleEmitter::Settings crowded = steadySettings();
    crowded.emissionRate = 1000;
    crowded.maxParticles = 20;
    ParticleEmitter* capped = ParticleEmitter::createWithSettings(crowded);
    scene->addChild(capped);
    h.stepSeconds(0.5);
    // The rate alone would give about 500 by now; the cap holds the count at 20.
    EXPECT_EQ(capped->getParticleCount(), 20u);
}

TEST(ParticleEmitter, StopsAfterItsDurationAndRemovesItselfWhenTheLastDies) {
    qmtest::Harness h;
    ParticleEmitter::Settings s = steadySettings();
    s.emissionRate = 100;
    s.lifespan = 0.2f;
    ParticleEmitter* emitter = ParticleEmitter::createWithSettings(s);
    // The emitter leaves its parent by itself, which gives up the parent's reference. This extra
    // one keeps the object valid for the checks after that and is paired with release() at the
    // end.
    emitter->retain();
    emitter->setDuration(0.3f);
    emitter->setAutoRemoveOnFinish(true);
    onScreen(h, emitter);
    h.stepSeconds(0.25);
    EXPECT_TRUE(emitter->isActive());
    h.stepSeconds(0.1);
    // About 0.35 seconds have passed, beyond the duration of 0.3. Emission has ended, but
    // particles born in the last 0.2 seconds are alive, so the emitter has to stay in the scene.
    EXPECT_FALSE(emitter->isActive());
    EXPECT_GT(emitter->getParticleCount(), 0u);
    EXPECT_NE(emitter->getParent(), nullptr);
    // The last particles die at about 0.5 seconds; by 0.65 the emitter has to be empty and
    // detached.
    h.stepSeconds(0.3);
    EXPECT_EQ(emitter->getParticleCount(), 0u);
    EXPECT_EQ(emitter->getParent(), nullptr);
    emitter->release();
}

TEST(ParticleEmitter, ReadsTheFireEffectAndDrawsItsParticlesInOneBatch) {
    qmtest::Harness h;
    ParticleEmitter* fire = ParticleEmitter::create("effect/fire2.plist");
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->getSettings().maxParticles, 120);
    EXPECT_FLOAT_EQ(fire->getSettings().emissionRate, 240);
    EXPECT_FLOAT_EQ(fire->getSettings().gravity.y, 40);
    EXPECT_TRUE(fire->getSettings().additive);
    EXPECT_NE(fire->getTexture(), nullptr);
    // A duration of -1 means that the effect goes on without a time limit.
    EXPECT_FLOAT_EQ(fire->getDuration(), -1);
    onScreen(h, fire);
    h.stepSeconds(0.2);
    const auto& commands = h.renderer().lastFrameCommands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].kind, engine::NullRenderer::CommandKind::Triangles);
    // Each particle is a rectangle of four vertices, and all of them share a single command.
    EXPECT_EQ(commands[0].vertexCount, fire->getParticleCount() * 4);
    EXPECT_EQ(commands[0].blend, (engine::BlendFunc{1, 1}));

    // Unlike a label without its font, an emitter without its file is null, so callers have to
    // check the result.
    EXPECT_EQ(ParticleEmitter::create("effect/none.plist"), nullptr);
    EXPECT_TRUE(h.logContains("effect/none.plist"));
}

TEST(ParticleEmitter, EffectsDrawFromTheirOwnGeneratorAndLeaveTheGamesDrawsAlone) {
    qmtest::Harness h;
    // Seeds the effects' generator, emits for half a second and returns the x positions. No scene
    // owns this emitter, so the test holds its own reference while calling update().
    auto run = [&](unsigned seed) {
        ParticleEmitter::seedEffects(seed);
        ParticleEmitter* emitter = ParticleEmitter::createWithSettings(steadySettings());
        emitter->retain();
        for (int i = 0; i < 30; ++i) emitter->update(1.0f / 60);
        std::vector<float> xs;
        for (const auto& p : emitter->getParticles()) xs.push_back(p.position.x);
        emitter->release();
        return xs;
    };
    srand48(77);
    const long gameDraws[2] = {lrand48(), lrand48()};
    // Seeding again rewinds the game's sequence. The runs below happen between this and the next
    // lrand48(), so a single draw taken from that generator would shift the values compared at the
    // end.
    srand48(77);
    const std::vector<float> first = run(5);
    // Half a second at ten a second gives about five particles. This makes sure that the
    // comparisons do not pass on empty lists.
    ASSERT_GE(first.size(), 4u);
    // Exact comparison of floats is fine here, since the same seed repeats the same calculations.
    EXPECT_EQ(first, run(5));
    EXPECT_NE(first, run(6));
    // However many particles were spawned, the game's sequence goes on where it was.
    EXPECT_EQ(lrand48(), gameDraws[0]);
    EXPECT_EQ(lrand48(), gameDraws[1]);
}

// A finite number beyond the limits is moved to the nearest limit: 3e9 particles become 16000 and
// a size of 1e30 becomes 1024. NaN and infinity have no nearest value, so the default stays: a
// size of inf gives 10, not 1024. A negative duration becomes -1. Clamping has to come before the
// conversion, because turning a float that does not fit into an int is undefined in C++.
TEST(ParticleEmitter, HostileNumbersAreClampedBeforeAnyCast) {
    struct Case {
        const char* entries;
        int maxParticles;
        float startSize, speed, startRed, endAlpha, duration;
    };
    // Defaults: 100 particles, size 10, speed 0, start red 1, end alpha 0, duration -1.
    const Case cases[] = {
        {"<key>maxParticles</key><real>3e9</real>", 16000, 10, 0, 1, 0, -1},
        {"<key>maxParticles</key><real>nan</real>", 100, 10, 0, 1, 0, -1},
        {"<key>maxParticles</key><real>-1e300</real>", 0, 10, 0, 1, 0, -1},
        {"<key>startSize</key><real>1e30</real><key>speed</key><real>-1e30</real>", 100, 1024, -10000, 1, 0, -1},
        {"<key>startSize</key><real>inf</real><key>duration</key><real>nan</real>", 100, 10, 0, 1, 0, -1},
        {"<key>startColor</key><array><real>nan</real></array>"
         "<key>endColor</key><array><real>0</real><real>0</real><real>0</real><real>7</real></array>",
         100, 10, 0, 1, 1, -1},
        {"<key>duration</key><real>-5</real>", 100, 10, 0, 1, 0, -1},
    };
    for (const Case& c : cases) {
        const std::string xml = std::string("<plist><dict>") + c.entries + "</dict></plist>";
        // Fresh for each case, so whatever the entries do not mention has to come out with its
        // default.
        ParticleEmitter::Settings s;
        // Bad values do not make the reading fail; they are corrected one by one.
        ASSERT_TRUE(ParticleEmitter::readSettings(engine::plist::parse(xml), s)) << c.entries;
        EXPECT_EQ(s.maxParticles, c.maxParticles) << c.entries;
        EXPECT_FLOAT_EQ(s.startSize, c.startSize) << c.entries;
        EXPECT_FLOAT_EQ(s.speed, c.speed) << c.entries;
        EXPECT_FLOAT_EQ(s.startColor[0], c.startRed) << c.entries;
        EXPECT_FLOAT_EQ(s.endColor[3], c.endAlpha) << c.entries;
        EXPECT_FLOAT_EQ(s.duration, c.duration) << c.entries;
    }
}
