/*
 * Builds the gun sprite from a fixed table of looks plus the weapon's data record, and turns
 * shooting frames into bullets taken from the pool. A successful init has to come first, because
 * getAttack and getRate read the record it loads without a check. A shot runs through attackFls:
 * it swaps the gun picture, and on frame 1 takes a bullet, places it above the muzzle, lowers the
 * count and shows the flash. The count starts at the clip size, and the methods here move it
 * between zero and that size.
 */
#include "battle/KORWeapon.h"

#include "battle/KORBullet.h"
#include "battle/KORBulletManager.h"
#include "data/KORXMLReader.h"
#include "engine/platform/Log.h"
#include "engine/render/FrameCatalog.h"
#include "shell/ZDAudio.h"

namespace {
// mx is added to the gun's width and my to half its height to get the muzzle point.
struct GunLook {
    const char* frames[2];
    float mx, my;
};
// Rows are indexed by weapon id, and the picture numbers do not follow it: id 1 shows gun006 and
// id 5 shows gun002.
constexpr GunLook kGuns[KORWeapon::kWeaponKinds] = {
    {{"gun001-001.png", "gun001-002.png"}, 0, 35}, {{"gun006-001.png", "gun006-002.png"}, 0, 37},
    {{"gun003-001.png", "gun003-002.png"}, 0, 30}, {{"gun004-001.png", "gun004-002.png"}, 0, 38},
    {{"gun005-001.png", "gun005-002.png"}, 0, 31}, {{"gun002-001.png", "gun002-002.png"}, 0, 32},
    {{"gun007-001.png", "gun007-002.png"}, 0, 34},
};
constexpr const char* kFlashFrames[2] = {"huoshe001.png", "huoshe002.png"};
constexpr float kBulletRise = 36;
}  // namespace

KORWeapon* KORWeapon::create(int weaponId, int weaponLevel) {
    return engine::makeAutoreleased<KORWeapon>(weaponId, weaponLevel);
}

// A nonzero frame picks the second picture. The weapon id indexes the table directly, so it must
// lie in 0..kWeaponKinds-1.
const char* KORWeapon::frameName(int weaponId, int frame) { return kGuns[weaponId].frames[frame != 0]; }

bool KORWeapon::init(int id, int level) {
    // Checked before the id is used as an index into kGuns.
    if (id < 0 || id >= kWeaponKinds) {
        engine::log::write("KORWeapon: no weapon %d", id);
        return false;
    }
    weaponId = id;
    weaponLevel = level;
    engine::SpriteFrame* frame = engine::FrameCatalog::shared().getFrame(frameName(id, 0));
    if (!frame || !initWithSpriteFrame(frame)) return false;

    bulletManager = KORBulletManager::getInstance();
    bulletManager->initBulletQueue();

    flashSprite = engine::Sprite::createWithSpriteFrameName(kFlashFrames[0]);
    // An empty sprite takes the place of a missing flash picture, so attackFls can use flashSprite
    // without a null check.
    if (!flashSprite) flashSprite = engine::Sprite::create();
    flashSprite->setVisible(false);
    const engine::Size size = getContentSize();
    flashSprite->setPosition(size.width + kGuns[id].mx + flashSprite->getContentSize().width * 0.5f,
                             size.height * 0.5f + kGuns[id].my);
    addChild(flashSprite);

    // Ids and levels count from 0 here but the lookup is made with numbers from 1: weapon 0 at
    // level 0 asks for 1, 1.
    weaponData = KORXMLReader::getInstance()->getWeaponData(id + 1, level + 1);
    if (!weaponData) {
        engine::log::write("KORWeapon: no record for weapon %d level %d", id, level);
        return false;
    }
    bulletCount = clipSize = weaponData->getClip();
    // A skill id of 0 or less leaves its slot null, which getSkillById passes on to its caller.
    const int skillIds[3] = {weaponData->getSkill0(), weaponData->getSkill1(), weaponData->getSkill2()};
    for (int slot = 0; slot < 3; ++slot)
        if (skillIds[slot] > 0) skills[slot] = KORXMLReader::getInstance()->getSkillData(skillIds[slot], 0);
    return true;
}

int KORWeapon::getAttack() const { return weaponData->getAttack(); }
int KORWeapon::getRate() const { return weaponData->getRate(); }

KORSkillData* KORWeapon::getSkillById(int slot) const {
    return slot >= 0 && slot < 3 ? skills[slot].get() : nullptr;
}

engine::Vec2 KORWeapon::muzzle() const {
    const engine::Size size = getContentSize();
    return {size.width + kGuns[weaponId].mx, size.height * 0.5f + kGuns[weaponId].my};
}

void KORWeapon::attackFls(int shotIndex) {
    if (bulletCount <= 0) return;
    setSpriteFrame(frameName(weaponId, shotIndex));
    // Hidden before the early returns below, so a frame other than 1, or a shot that gets no
    // bullet, shows no flash.
    flashSprite->setVisible(false);
    if (shotIndex != 1) return;

    // With every bullet of the pool in flight the shot fires nothing and the clip keeps it.
    KORBullet* bullet = bulletManager->pushBullet();
    if (!bullet) return;
    ZDAudio::playEffectWeapon(weaponId);
    const engine::Vec2 mouth = muzzle();
    // The bullet becomes a child of the gun, so this is in the gun's own space. For weapon 0 and a
    // picture 60 high, y is 30 + 35 + 36 = 101.
    bullet->setPosition(mouth.x, mouth.y + kBulletRise);
    bullet->setCurrentWeapon();
    addChild(bullet);
    decBulletCnt();
    // Fired shots alternate the two flash pictures: index 0 shows the first, 1 the second, 2 the
    // first again.
    flashSprite->setSpriteFrame(kFlashFrames[flashIndex % 2]);
    flashSprite->setVisible(true);
    ++flashIndex;
}

bool KORWeapon::incBulletCnt() {
    if (bulletCount >= clipSize) return false;
    ++bulletCount;
    engine::log::write("Left Bullet : %d", bulletCount);
    return true;
}

// The result tells whether bullets remain, not whether one was taken: going from 1 to 0 returns
// false.
bool KORWeapon::decBulletCnt() {
    if (bulletCount > 0) --bulletCount;
    if (bulletCount < 1) return false;
    engine::log::write("Left Bullet : %d", bulletCount);
    return true;
}
