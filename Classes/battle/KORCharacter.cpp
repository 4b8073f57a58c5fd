/*
 * Shows the feedback shared by the fighters: floating damage numbers, a ground shadow and hit
 * sparks. These are added as children and placed relative to the fighter's content size. Numbers
 * and sparks take themselves off when their actions finish, while the shadow stays. Several
 * numbers can float at once, and the stored pointer follows the newest.
 */
#include "battle/KORCharacter.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Actions.h"
#include "engine/render/Flipbook.h"
#include "engine/render/GlyphLabel.h"
#include "shell/ZDAudio.h"
#include "shell/ZDFlashManager.h"

namespace {
constexpr const char* kNumberFont = "fonts/number.fnt";
constexpr const char* kShadowFrame = "character-shadow.png";
constexpr const char* kSparkFrame = "menbeijizhong-1.png";
constexpr int kSparkZ = 399;
constexpr int kShadowZ = -100;
}  // namespace

void KORCharacter::runNumber(int value, bool crit) {
    char text[24];
    std::snprintf(text, sizeof text, crit ? "!%d" : "-%d", value);
    if (crit) ZDAudio::playEffectMonsterSuffer(0);

    engine::GlyphLabel* label = engine::GlyphLabel::create(text, kNumberFont, engine::HAlign::Center);
    if (!label) return;
    addChild(label);
    // Overwrites the pointer to an older label, which goes on floating and is removed by its own
    // callback.
    numberLabel = label;
    const engine::Size size = getContentSize();
    label->setPosition(size.width * 0.5f, size.height);
    if (crit) label->setScale(1.2f);
    label->runAction(engine::Sequence::create({
        engine::Parallel::create({engine::Move::by(1.0f, {0, 24}), engine::Fade::out(1.0f),
                                  engine::Scale::to(1.0f, 0.35f)}),
        // The label may outlive its fighter; it finds its owner through its parent.
        engine::CallFunc::create([](engine::Node* node) {
            if (auto* owner = dynamic_cast<KORCharacter*>(node->getParent())) owner->runNubmerCallback(node);
            else node->removeFromParent();
        }),
    }));
}

void KORCharacter::runNubmerCallback(engine::Node* label) {
    // An older label finishing must not clear the pointer to a newer one.
    if (label == numberLabel) numberLabel = nullptr;
    label->removeFromParent();
}

// ax and ay are shares of the content size, so 0.5 and 0.25 put the shadow halfway across and a
// quarter of the way up. The negative z-order keeps it behind the fighter.
void KORCharacter::addChShadow(float ax, float ay) {
    engine::Sprite* shadow = engine::Sprite::createWithSpriteFrameName(kShadowFrame);
    if (!shadow) return;
    const engine::Size size = getContentSize();
    shadow->setPosition(ax * size.width, ay * size.height);
    shadow->setColor({0, 0, 0});
    shadow->setOpacity(124);
    addChild(shadow, kShadowZ);
}

void KORCharacter::showSufferFuck(int kind) {
    engine::Sprite* spark = engine::Sprite::createWithSpriteFrameName(kSparkFrame);
    // Both rolls range from -10 to 9.
    const float r1 = static_cast<float>(lrand48() % 20 - 10);
    const float r2 = static_cast<float>(lrand48() % 20 - 10);
    if (kind != kSparkOnMonster) ZDAudio::playEffectMonsterAttackAfter();
    if (!spark) return;

    const engine::Size own = getContentSize();
    const engine::Size size = spark->getContentSize();
    const float w = size.width, h = size.height;
    engine::Vec2 at;
    switch (kind) {
        // With a spark picture 100 by 100, x shifts by -10 to 9 plus 8 from the middle, and y by
        // -20 to 18 plus 70.
        case kSparkOnPlayer: at = {own.width / 2 + r1 * 0.01f * w + 8, own.height / 2 + r2 * 0.02f * h + 0.7f * h}; break;
        case kSparkOnMonster: at = {own.width / 2 + r1 * 0.04f * w, own.height / 2 + r2 * 0.018f * h}; break;
        case kSparkOnShield: at = {own.width / 2 + r1 * 0.04f * w + 8, own.height / 2 + r2 * 0.08f * h}; break;
        default: break;
    }
    spark->setPosition(at);
    // Hits on the player and the shield share variant 1; monsters use variant 0.
    engine::Flipbook* hit =
        ZDFlashManager::getInstance()->requestAction(ZDFlashManager::kFlashBullet, kind != kSparkOnMonster ? 1 : 0, false);
    // The spark joins the fighter only after this check, since without the animation nothing would
    // remove it again.
    if (!hit) return;
    addChild(spark, kSparkZ);
    spark->runAction(engine::Sequence::create({hit, engine::RemoveSelf::create()}));
}
