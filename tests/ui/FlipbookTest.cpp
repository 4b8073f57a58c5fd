/*
 * Checks how an animation played on a sprite picks its picture from the elapsed time, and what
 * remains when it ends. The tests share a helper that builds three 0.2 s walking pictures and a
 * sprite showing an idle one, then puts the sprite on screen. Each test starts an action, steps a
 * known number of 1/60 s frames and compares the sprite's frame with the catalog's. The remaining
 * cases cover refused input, reversed order and a sprite without a picture.
 */
#include <gtest/gtest.h>

#include "Harness.h"
#include "TestPictures.h"
#include "engine/core/Forever.h"
#include "engine/core/Scene.h"
#include "engine/render/Animation.h"
#include "engine/render/FrameCatalog.h"
#include "engine/render/Flipbook.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"

using engine::Animation;
using engine::Flipbook;
using engine::FrameCatalog;
using engine::Sprite;

namespace {

// The scene keeps the sprite alive, while the animation carries an extra reference from setUp()
// that each test must release.
struct Stage {
    Sprite* sprite;
    Animation* animation;
};

Stage setUp(qmtest::Harness& h, int loops, bool restore) {
    for (const char* name : {"idle.png", "walk-0.png", "walk-1.png", "walk-2.png"}) uitest::addFrame(name, 8, 8);
    // Starts without frames; the three added below make one loop last 3 * 0.2 = 0.6 s.
    Animation* animation = Animation::create({}, 0.2f, loops);
    for (const char* name : {"walk-0.png", "walk-1.png", "walk-2.png"}) animation->addSpriteFrameWithName(name);
    animation->setRestoreOriginalFrame(restore);
    animation->retain();  // outlives the frame that drains the release pool
    Sprite* sprite = Sprite::createWithSpriteFrameName("idle.png");
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(sprite);
    h.runScene(scene);
    return {sprite, animation};
}

// Compares pointers, so the sprite must hold the catalog's own frame object, not an equal one.
bool shows(Sprite* sprite, const char* name) { return sprite->getSpriteFrame() == FrameCatalog::shared().getFrame(name); }

}  // namespace

TEST(Flipbook, EachFrameShowsForItsDelayAndTheOriginalComesBack) {
    qmtest::Harness h;
    Stage s = setUp(h, 1, true);
    Flipbook* flipbook = Flipbook::create(s.animation);
    EXPECT_FLOAT_EQ(flipbook->getDuration(), 0.6f);
    s.sprite->runAction(flipbook);
    h.step();
    EXPECT_TRUE(shows(s.sprite, "walk-0.png"));
    // Frame 12 of 1/60 s is 0.2 s: the second picture appears exactly then.
    h.step(10);
    EXPECT_TRUE(shows(s.sprite, "walk-0.png"));
    h.step();
    EXPECT_TRUE(shows(s.sprite, "walk-1.png"));
    // Reaches frame 24, or 0.4 s, where the third picture starts. Frame 35 is the last one before
    // 0.6 s, and frame 36 ends the action and brings the idle picture back.
    h.step(12);
    EXPECT_TRUE(shows(s.sprite, "walk-2.png"));
    h.step(11);
    EXPECT_TRUE(shows(s.sprite, "walk-2.png"));
    h.step();
    EXPECT_TRUE(shows(s.sprite, "idle.png"));
    EXPECT_EQ(s.sprite->getNumberOfRunningActions(), 0u);

    // A sprite of a plain picture gets that picture back.
    engine::Texture* plain = uitest::makeTexture(16, 16);
    Sprite* picture = Sprite::createWithTexture(plain, engine::Rect(4, 4, 8, 8));
    s.sprite->getParent()->addChild(picture);
    picture->runAction(Flipbook::create(s.animation));
    // 18 frames reach 0.3 s, inside the second picture's span from 0.2 to 0.4 s; 24 more reach 0.7
    // s, past the end.
    h.stepSeconds(0.3);
    EXPECT_TRUE(shows(picture, "walk-1.png"));
    h.stepSeconds(0.4);
    EXPECT_EQ(picture->getTexture(), plain);
    // The texture alone isn't enough: this sprite shows only a part of it, so the rectangle must
    // come back too.
    EXPECT_EQ(picture->getTextureRect(), engine::Rect(4, 4, 8, 8));
    s.animation->release();
}

TEST(Flipbook, LoopsAndRepeatsKeepTheFrameTimeline) {
    qmtest::Harness h;
    Stage s = setUp(h, 2, false);
    Flipbook* twice = Flipbook::create(s.animation);
    EXPECT_FLOAT_EQ(twice->getDuration(), 1.2f);
    s.sprite->runAction(twice);
    h.stepSeconds(0.7);  // second pass, first frame
    EXPECT_TRUE(shows(s.sprite, "walk-0.png"));
    EXPECT_EQ(twice->getCurrentFrameIndex(), 0);
    // 1.3 s in all, past the 1.2 s of two loops, so this action no longer touches the sprite when
    // the next one starts.
    h.stepSeconds(0.6);
    EXPECT_TRUE(shows(s.sprite, "walk-2.png"));  // no restore: the last frame stays

    s.animation->setLoops(1);
    s.sprite->runAction(engine::Forever::create(Flipbook::create(s.animation)));
    // 0.7 s is 0.1 s into the second repeat, on the first picture; 0.2 s more lands at 0.3 s, on
    // the second.
    h.stepSeconds(0.7);
    EXPECT_TRUE(shows(s.sprite, "walk-0.png"));
    h.stepSeconds(0.2);
    EXPECT_TRUE(shows(s.sprite, "walk-1.png"));
    s.animation->release();
}

TEST(Flipbook, NeedsFramesAndASprite) {
    qmtest::Harness h;
    EXPECT_EQ(Flipbook::create(nullptr), nullptr);
    EXPECT_EQ(Flipbook::create(Animation::create({}, 0.1f)), nullptr);
    Animation* animation = Animation::create({}, 0.1f);
    animation->retain();
    // A missing name is refused and logged, leaving the animation empty; "a.png" then gives it the
    // frame that create() requires.
    EXPECT_FALSE(animation->addSpriteFrameWithName("missing.png"));
    EXPECT_TRUE(h.logContains("missing.png"));
    uitest::addFrame("a.png", 4, 4);
    animation->addSpriteFrameWithName("a.png");
    engine::Scene* scene = engine::Scene::create();
    engine::Node* plain = engine::Node::create();
    scene->addChild(plain);
    h.runScene(scene);
    // Creation succeeds because the target isn't known yet; that the node is no sprite shows only
    // once the action is run on it.
    plain->runAction(Flipbook::create(animation));
    h.step(10);
    EXPECT_TRUE(h.logContains("no sprite"));
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
    animation->release();
}

TEST(Flipbook, ReverseShowsTheFramesLastToFirst) {
    qmtest::Harness h;
    Stage s = setUp(h, 1, true);
    Flipbook* forwards = Flipbook::create(s.animation);
    forwards->retain();  // never run, so nothing else holds it past the first frame
    Flipbook* backwards = forwards->reverse();
    ASSERT_NE(backwards, nullptr);
    EXPECT_FLOAT_EQ(backwards->getDuration(), forwards->getDuration());
    s.sprite->runAction(backwards);
    h.step();
    EXPECT_TRUE(shows(s.sprite, "walk-2.png"));
    // Frame 13 is just past 0.2 s. The next two waits reach frames 25 and 37, just past 0.4 and
    // 0.6 s, so each check falls right after a change.
    h.stepSeconds(0.2);
    EXPECT_TRUE(shows(s.sprite, "walk-1.png"));
    h.stepSeconds(0.2);
    EXPECT_TRUE(shows(s.sprite, "walk-0.png"));
    h.stepSeconds(0.2);
    EXPECT_TRUE(shows(s.sprite, "idle.png"));  // the restore setting carries over
    // The original keeps its order.
    EXPECT_EQ(forwards->getAnimation()->getFrames().front(), FrameCatalog::shared().getFrame("walk-0.png"));
    forwards->release();
    s.animation->release();
}

TEST(Flipbook, AnEmptyCarrierShowsItsFramesCentredWhereItWasPlaced) {
    qmtest::Harness h;
    Stage s = setUp(h, 1, false);
    Sprite* carrier = Sprite::create();
    carrier->setPosition(50, 40);
    s.sprite->getParent()->addChild(carrier);
    carrier->runAction(Flipbook::create(s.animation));
    h.step();
    // The carrier takes the 8 by 8 size of the picture and stays centred on (50, 40): 50 - 4 = 46
    // and 40 - 4 = 36.
    EXPECT_EQ(carrier->getBoundingBox(), engine::Rect(46, 36, 8, 8));
    s.animation->release();
}
