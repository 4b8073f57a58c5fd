/*
 * Runs the barrier's life cycle: init loads its strength and leaves it hidden, runShowFls raises
 * it at full strength, and hits wear it down until runDeadFls breaks it. The broken flag links
 * these steps: breaking sets it, raising clears it, and an attacker's hit is ignored while it is
 * set.
 */
#include "battle/KORShield.h"

#include <cstdlib>

#include "data/KORXMLReader.h"
#include "engine/core/Actions.h"
#include "engine/platform/Log.h"
#include "engine/render/Flipbook.h"
#include "engine/render/FrameCatalog.h"
#include "profile/ZDEncrypt.h"
#include "shell/ZDAudio.h"
#include "shell/ZDFlashManager.h"

KORShield* KORShield::createWithSpriteFrameName(const std::string& frameName) {
    return engine::makeAutoreleased<KORShield>(frameName);
}

bool KORShield::init(const std::string& frameName) {
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    shieldId = profile->getCurShield();
    shieldLevel = profile->getSheildLVLById(shieldId);
    // Profile ids and levels count from 0, records from 1: shield 0 at level 0 reads record 1, 1.
    std::unique_ptr<KORSheildData> record = KORXMLReader::getInstance()->getSheildData(shieldId + 1, shieldLevel + 1);
    if (!record) {
        engine::log::write("KORShield: no record for shield %d level %d", shieldId, shieldLevel);
        return false;
    }
    leftLife = maxLife = record->getShie();
    engine::SpriteFrame* frame = engine::FrameCatalog::shared().getFrame(frameName);
    if (!frame || !initWithSpriteFrame(frame)) return false;
    setVisible(false);
    return true;
}

void KORShield::runShowFls() {
    // Also cancels a break still playing, whose final Hide would otherwise conceal the newly
    // raised shield.
    stopAllActions();
    setVisible(true);
    setOpacity(255);
    isBroken = false;
    leftLife = maxLife;
    ZDAudio::playEffectSheild(shieldId);
    if (engine::Flipbook* standing = ZDFlashManager::getInstance()->requestAction(ZDFlashManager::kFlashSheild, 0, false))
        runAction(engine::Forever::create(standing));
}

void KORShield::sufferDamage(KORCharacter* attacker) {
    if (isBroken) return;
    const int a = attacker->getAttackDamage();
    // The factor runs from 0.90 to 1.09, so with the 0.8 cut below an attack of 100 costs 72 to 87
    // strength.
    const double f = 0.9 + (lrand48() % 20) * 0.01;
    if (attacker->getAttackKind() == 0) showSufferFuck(kSparkOnShield);
    sufferDamage(static_cast<int>(a * 0.8 * f));
}

void KORShield::sufferDamage(int damage) {
    leftLife -= damage;
    runNumber(damage, false);
    if (leftLife < 1) runDeadFls();
    else runSufferFls();
}

void KORShield::runDeadFls() {
    // A further hit through the int overload must not restart the break.
    if (isBroken) return;
    isBroken = true;
    engine::Flipbook* breaking = ZDFlashManager::getInstance()->requestAction(ZDFlashManager::kFlashSheild, 1, false);
    stopAllActions();
    if (!breaking) {
        setVisible(false);
        return;
    }
    runAction(engine::Sequence::create({breaking, engine::Hide::create()}));
}
