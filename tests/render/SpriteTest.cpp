/*
 * Tests sprites and colour layers in two ways: frame lookup and geometry through their getters,
 * and the picture itself through drawAlone, which renders one node as a complete frame and reads
 * it back. Named frames live in the shared FrameCatalog, which outlasts a single test and is
 * therefore emptied after each one.
 */
#include "RenderFixture.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/FrameCatalog.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {
const Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};
}

class SpriteTest : public OffscreenGl {
protected:
    void TearDown() override {
        // The catalogue is emptied before the base class drains the release pool, so references it
        // gives up are settled in the same teardown.
        FrameCatalog::shared().removeAll();
        OffscreenGl::TearDown();
    }
    void drawAlone(Node* node, Rgba clear = {0, 0, 0, 255}) {
        renderer().beginFrame(clear);
        // visit only queues the node's drawing; endFrame carries it out, so the pixels are read
        // after that. The identity transform makes the node's own position its place in the
        // window.
        node->visit(renderer(), Affine::identity());
        renderer().endFrame();
        readFrame();
    }
};

TEST_F(SpriteTest, FramesByNameAndMissingOnes) {
    Texture* sheet = makeTexture(4, 2, {kRed, kGreen, kBlue, kWhite, kRed, kGreen, kBlue, kWhite});
    // The two frames differ in size, 2 by 1 and 1 by 2, so a switch between them shows in the
    // content size as well as in the texture rectangle.
    FrameCatalog::shared().addFrame(SpriteFrame::create(sheet, {1, 0, 2, 1}), "middle");
    FrameCatalog::shared().addFrame(SpriteFrame::create(sheet, {3, 0, 1, 2}), "edge");

    Sprite* sprite = Sprite::createWithSpriteFrameName("middle");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), sheet);
    EXPECT_EQ(sprite->getContentSize(), Size(2, 1));
    EXPECT_TRUE(sprite->isFrameDisplayed(FrameCatalog::shared().getFrame("middle")));

    EXPECT_TRUE(sprite->setSpriteFrame("edge"));
    EXPECT_EQ(sprite->getTextureRect(), Rect(3, 0, 1, 2));
    EXPECT_EQ(sprite->getContentSize(), Size(1, 2));
    EXPECT_FALSE(sprite->isFrameDisplayed(FrameCatalog::shared().getFrame("middle")));

    // An unknown name is reported as false and the sprite keeps the frame it had.
    EXPECT_FALSE(sprite->setSpriteFrame("no such frame"));
    EXPECT_TRUE(sprite->isFrameDisplayed(FrameCatalog::shared().getFrame("edge")));
    EXPECT_EQ(Sprite::createWithSpriteFrameName("no such frame"), nullptr);
    EXPECT_EQ(Sprite::create("no/such/picture.png"), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
}

TEST_F(SpriteTest, BoundingBoxFollowsAnchorScaleAndRotation) {
    Texture* texture = makeTexture(1, 1, {kWhite});
    // The sprite is 20 by 10 at (50, 50). A centred anchor puts its left edge at 50 - 10 = 40 and
    // its bottom at 50 - 5 = 45. With anchor (1, 1) it reaches from x 30 to 50, and scaleX -1
    // mirrors that around the anchor to 50 to 70. A quarter turn swaps width and height.
    struct Case {
        Vec2 anchor;
        float scaleX, scaleY, rotation;
        Rect box;
    } cases[] = {
        {{0.5f, 0.5f}, 1, 1, 0, {40, 45, 20, 10}},
        {{0.5f, 0.5f}, 2, 3, 0, {30, 35, 40, 30}},
        {{0, 0}, 2, 1, 0, {50, 50, 40, 10}},
        {{1, 1}, -1, 1, 0, {50, 40, 20, 10}},
        {{0.5f, 0.5f}, 1, 1, 90, {45, 40, 10, 20}},
    };
    for (const Case& c : cases) {
        Sprite* sprite = Sprite::createWithTexture(texture, {0, 0, 20, 10});
        sprite->setAnchorPoint(c.anchor);
        sprite->setPosition(50, 50);
        sprite->setScaleX(c.scaleX);
        sprite->setScaleY(c.scaleY);
        sprite->setRotation(c.rotation);
        const Rect box = sprite->getBoundingBox();
        // The tolerance absorbs the rounding of sine and cosine in the rotated case.
        EXPECT_NEAR(box.minX(), c.box.minX(), 1e-3) << c.scaleX << " " << c.rotation;
        EXPECT_NEAR(box.minY(), c.box.minY(), 1e-3) << c.scaleX << " " << c.rotation;
        EXPECT_NEAR(box.size.width, c.box.size.width, 1e-3) << c.scaleX << " " << c.rotation;
        EXPECT_NEAR(box.size.height, c.box.size.height, 1e-3) << c.scaleX << " " << c.rotation;
    }
}

TEST_F(SpriteTest, FlipsMirrorThePicture) {
    // Columns red | green over blue | white.
    Texture* texture = makeTexture(2, 2, {kRed, kGreen, kBlue, kWhite});
    struct Case {
        bool flipX, flipY;
        Rgba topLeft, topRight, bottomLeft, bottomRight;
    } cases[] = {
        {false, false, kRed, kGreen, kBlue, kWhite},
        {true, false, kGreen, kRed, kWhite, kBlue},
        {false, true, kBlue, kWhite, kRed, kGreen},
        {true, true, kWhite, kBlue, kGreen, kRed},
    };
    for (const Case& c : cases) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setAnchorPoint({0, 0});
        // Two texels scaled by 32 fill the 64 pixel window, so each sampled point is the centre of
        // one texel.
        sprite->setScale(32);
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        drawAlone(sprite);
        EXPECT_TRUE(nearColor(pixelAt(16, 48), c.topLeft)) << c.flipX << c.flipY;
        EXPECT_TRUE(nearColor(pixelAt(48, 48), c.topRight)) << c.flipX << c.flipY;
        EXPECT_TRUE(nearColor(pixelAt(16, 16), c.bottomLeft)) << c.flipX << c.flipY;
        EXPECT_TRUE(nearColor(pixelAt(48, 16), c.bottomRight)) << c.flipX << c.flipY;
    }
}

TEST_F(SpriteTest, AtlasRectangleOpacityAndColourCascade) {
    Texture* sheet = makeTexture(3, 1, {kRed, kGreen, kBlue});
    Node* parent = Node::create();
    // The parent has no picture of its own; its opacity and colour can be seen only in what they
    // do to the child.
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    Sprite* sprite = Sprite::createWithTexture(sheet, {1, 0, 1, 1});  // the green texel only
    sprite->setAnchorPoint({0, 0});
    sprite->setScale(64);
    parent->addChild(sprite);
    parent->setOpacity(128);
    drawAlone(parent, {0, 0, 0, 255});
    EXPECT_TRUE(nearColor(pixelAt(32, 32), {0, 128, 0, 255}));

    parent->setOpacity(255);
    parent->setColor({255, 0, 0});  // red tint on a green texel leaves black
    // The blue background proves that the black comes from the tinted sprite and not from an empty
    // frame.
    drawAlone(parent, {0, 0, 255, 255});
    EXPECT_TRUE(nearColor(pixelAt(32, 32), {0, 0, 0, 255}));
}

TEST_F(SpriteTest, ColorLayerFillsItsAreaWithItsColourAndOpacity) {
    ColorLayer* layer = ColorLayer::create({255, 0, 0, 128}, 32, 64);
    ASSERT_NE(layer, nullptr);
    drawAlone(layer, {0, 0, 255, 255});
    // Red at 128/255 gives 128, and the blue behind keeps 255 - 128 = 127.
    EXPECT_TRUE(nearColor(pixelAt(16, 32), {128, 0, 127, 255}));
    EXPECT_TRUE(nearColor(pixelAt(48, 32), {0, 0, 255, 255}));
    // Without a size the layer takes 64 by 64, the design size set by the fixture.
    EXPECT_EQ(ColorLayer::create(kGreen)->getContentSize(), Size(kWidth, kHeight));
}
