/*
 * Tests a meter that reveals part of a sprite, as a bar or as a radial sweep. The shape is first
 * checked as plain geometry through barFillRect() and radialFillOutline(), which need no scene.
 * Then a frame is drawn and its commands are inspected, and finally a ProgressAction changes the
 * percentage over time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Harness.h"
#include "TestPictures.h"
#include "engine/core/ProgressAction.h"
#include "engine/core/Scene.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ProgressMeter.h"
#include "engine/render/Sprite.h"

using engine::ProgressMeter;
using engine::ProgressType;
using engine::Rect;
using engine::Vec2;

namespace {

ProgressMeter* meterOf(int width, int height) {
    return ProgressMeter::create(engine::Sprite::createWithTexture(uitest::makeTexture(width, height)));
}

// Shoelace formula: the cross products of neighbouring points add up to twice the area, and the
// modulo closes the outline. fabs makes the direction of travel irrelevant, and an empty outline
// gives 0.
float polygonArea(const std::vector<Vec2>& points) {
    float twice = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec2 a = points[i], b = points[(i + 1) % points.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2;
}

}  // namespace

TEST(ProgressMeter, BarFillFollowsMidpointAndChangeRate) {
    qmtest::Harness h;
    struct Case {
        Vec2 midpoint, rate;
        float percent;
        Rect expected;
    };
    // On each axis the visible share is 1 - rate + rate * percent / 100, and the midpoint decides
    // how the hidden rest is split. For 50% with midpoint 0.5 and rate 1, the width is 100 and
    // starts at (200 - 100) * 0.5 = 50; the height is 25 and starts at 12.5. A rate of 0 leaves
    // that axis at full size.
    const Case cases[] = {
        {{0, 0}, {1, 0}, 35, Rect(0, 0, 70, 50)},        // fills from the left
        {{1, 0}, {1, 0}, 25, Rect(150, 0, 50, 50)},      // fills from the right
        {{0, 1}, {0, 1}, 40, Rect(0, 30, 200, 20)},      // shrinks towards the top
        {{0.5f, 0.5f}, {1, 1}, 50, Rect(50, 12.5f, 100, 25)},
        {{0, 0}, {0.5f, 0}, 0, Rect(0, 0, 100, 50)},     // half the rate: half the width stays
        {{0, 0}, {1, 0}, 140, Rect(0, 0, 200, 50)},      // clamped to 100
    };
    for (const Case& c : cases) {
        ProgressMeter* meter = meterOf(200, 50);
        meter->setType(ProgressType::Bar);
        meter->setMidpoint(c.midpoint);
        meter->setBarChangeRate(c.rate);
        meter->setPercentage(c.percent);
        const Rect fill = meter->barFillRect();
        // Compares the four edges with a tolerance, because shares such as 0.35 are not exact in
        // floating point.
        for (auto [got, want] : {std::pair{fill.minX(), c.expected.minX()}, std::pair{fill.minY(), c.expected.minY()},
                                 std::pair{fill.maxX(), c.expected.maxX()}, std::pair{fill.maxY(), c.expected.maxY()}})
            EXPECT_NEAR(got, want, 1e-3f) << c.percent << "% mid " << c.midpoint.x << "," << c.midpoint.y;
    }
}

TEST(ProgressMeter, RadialSweepCoversItsShareClockwiseFromTop) {
    qmtest::Harness h;
    ProgressMeter* meter = meterOf(100, 100);
    meter->setType(ProgressType::Radial);
    // On a square, area and angle agree at these values, which end at a corner or at the middle of
    // a side, but not everywhere: 5% sweeps 18 degrees and covers about 406 of 10000, not 500. New
    // values have to be picked with that in mind.
    for (float percent : {12.5f, 25.0f, 50.0f, 62.5f, 75.0f, 100.0f}) {
        meter->setPercentage(percent);
        EXPECT_NEAR(polygonArea(meter->radialFillOutline()), 10000 * percent / 100, 0.5f) << percent;
    }
    meter->setPercentage(25);
    const std::vector<Vec2> quarter = meter->radialFillOutline();
    // The outline runs from the centre to the middle of the top edge, the top right corner and the
    // middle of the right edge.
    ASSERT_EQ(quarter.size(), 4u);
    EXPECT_EQ(quarter[0], Vec2(50, 50));
    EXPECT_EQ(quarter[1], Vec2(50, 100));
    EXPECT_EQ(quarter[2], Vec2(100, 100));
    EXPECT_NEAR(quarter[3].x, 100, 1e-3f);
    EXPECT_NEAR(quarter[3].y, 50, 1e-3f);

    meter->setReverseDirection(true);
    const std::vector<Vec2> mirrored = meter->radialFillOutline();
    // Reversed, the sweep passes the top left corner instead.
    EXPECT_EQ(mirrored[2], Vec2(0, 100));

    meter->setPercentage(0);
    // An empty meter gives no points at all, not an outline without area.
    EXPECT_TRUE(meter->radialFillOutline().empty());
}

TEST(ProgressMeter, DrawsABarQuadOrRadialTrianglesAndNothingWhenEmpty) {
    qmtest::Harness h;
    engine::Scene* scene = engine::Scene::create();
    ProgressMeter* bar = meterOf(200, 50);
    bar->setType(ProgressType::Bar);
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    // Anchored at its lower left corner, the bar starts exactly at its position, so its edges are
    // 10 and 10 + 200 / 2 = 110.
    bar->setAnchorPoint({0, 0});
    bar->setPosition(10, 20);
    bar->setPercentage(50);
    // No type is set: a new meter is radial, as its Triangles command at the end shows.
    ProgressMeter* radial = meterOf(100, 100);
    radial->setPercentage(0);
    scene->addChild(bar);
    scene->addChild(radial);
    h.runScene(scene);
    const auto& commands = h.renderer().lastFrameCommands();
    // The empty radial meter is in the scene but adds no command.
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].kind, engine::NullRenderer::CommandKind::Quad);
    EXPECT_FLOAT_EQ(commands[0].quad.bottomLeft.x, 10);
    EXPECT_FLOAT_EQ(commands[0].quad.bottomRight.x, 110);
    // The texture is cut at the same half as the quad, so the picture is uncovered and not
    // squeezed.
    EXPECT_FLOAT_EQ(commands[0].quad.bottomRight.u, 0.5f);

    radial->setPercentage(30);
    h.step();
    ASSERT_EQ(h.renderer().lastFrameCommands().size(), 2u);
    EXPECT_EQ(h.renderer().lastFrameCommands()[1].kind, engine::NullRenderer::CommandKind::Triangles);
}

TEST(ProgressMeter, ProgressActionDrivesThePercentage) {
    qmtest::Harness h;
    engine::Scene* scene = engine::Scene::create();
    ProgressMeter* meter = meterOf(100, 10);
    meter->setPercentage(0);
    scene->addChild(meter);
    h.runScene(scene);
    meter->runAction(engine::ProgressAction::to(1.0f, 35));
    h.step(30);
    // Thirty frames are half of the second. The tolerance of 0.6 allows for one frame, which is
    // worth 35 / 60, about 0.58.
    EXPECT_NEAR(meter->getPercentage(), 17.5f, 0.6f);
    h.step(30);
    EXPECT_FLOAT_EQ(meter->getPercentage(), 35);
    // A finished action has to leave the node's list of running actions.
    EXPECT_EQ(meter->getNumberOfRunningActions(), 0u);
}

TEST(ProgressMeter, ProgressToFromAFullMeterStartsAgainFromEmpty) {
    struct Case {
        // Halfway values show where the action started. From 100 to 100 the meter passes 50, so it
        // began at 0; from 100 to 0 it stays at 0 for the same reason. From 99.9999 to 0 it passes
        // 50 on the way down, and from 40 to 100 it passes 70.
        float start, target, halfway;
    };
    // A refill run on a full meter fills it again; one that stops just short of full keeps its start.
    const Case cases[] = {{100, 100, 50}, {100, 0, 0}, {99.9999f, 0, 50}, {40, 100, 70}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        // A new harness for each case, so no scene or action is carried over.
        qmtest::Harness h;
        engine::Scene* scene = engine::Scene::create();
        ProgressMeter* meter = meterOf(100, 10);
        meter->setPercentage(c.start);
        scene->addChild(meter);
        h.runScene(scene);
        meter->runAction(engine::ProgressAction::to(1.0f, c.target));
        h.stepSeconds(0.5);
        EXPECT_NEAR(meter->getPercentage(), c.halfway, 1.0f);
        h.stepSeconds(0.5);
        EXPECT_FLOAT_EQ(meter->getPercentage(), c.target);
    }
}
