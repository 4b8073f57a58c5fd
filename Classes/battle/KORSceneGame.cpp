#include "battle/KORSceneGame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "battle/KORBomb.h"
#include "battle/KORBulletManager.h"
#include "battle/KOREnemy.h"
#include "battle/KOREnemyManager.h"
#include "battle/KORFloorChange.h"
#include "battle/KORHitCue.h"
#include "battle/KORPlayer.h"
#include "battle/KORShield.h"
#include "battle/KORShieldButton.h"
#include "battle/KORWeaponButton.h"
#include "common/KORLayout.h"
#include "common/KORProgressBar.h"
#include "common/KORSceneMakers.h"
#include "engine/core/Actions.h"
#include "engine/core/Layer.h"
#include "engine/core/Stage.h"
#include "engine/platform/Log.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/Flipbook.h"
#include "engine/render/GlyphLabel.h"
#include "engine/render/ProgressMeter.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLabel.h"
#include "profile/ZDEncrypt.h"
#include "shell/UMengStatist.h"
#include "shell/ZDAudio.h"
#include "shell/ZDBgLayer.h"
#include "shell/ZDDesign.h"
#include "shell/ZDDictionary.h"
#include "shell/ZDFgLayer.h"
#include "shell/ZDFlashManager.h"
#include "shell/ZDMenuItemImage.h"
#include "shell/ZDMutiMenu.h"

namespace {

constexpr engine::Rgba kBackColor{77, 97, 111, 255};
constexpr engine::Rgb kCaptionColor{216, 203, 23};
// The pause button and a dead monster's remains sit this much lower than their frame line.
constexpr float kButtonDrop = 9.6f;
constexpr float kLevelFontSize = 35.2f / 1.1f;
constexpr float kPassCountFontSize = 19.2f / 1.1f;
constexpr const char* kCoinFrame = "tubiao8-zhuangbeijiemian.png";
constexpr const char* kFingerFrame = "tubiao2-1-libaojiemian.png";
constexpr const char* kPassKey = "pass_timeline";
constexpr const char* kPassEndKey = "pass_end";
constexpr const char* kFailEndKey = "fail_end";

engine::Sprite* spriteOf(const char* frame) { return engine::Sprite::createWithSpriteFrameName(frame); }

engine::ProgressMeter* barOf(const char* frame) {
    engine::ProgressMeter* bar = KORProgressBar::createLeftToRightMeter(frame);
    if (!bar) return nullptr;
    // The bar starts full, and the callers move it only when a value changes.
    bar->setPercentage(100);
    return bar;
}


}  // namespace

std::string KORSceneGame::toolName(int toolId) { return "tool" + std::to_string(toolId); }

KORSceneGame* KORSceneGame::create() { return engine::makeAutoreleased<KORSceneGame>(); }

bool KORSceneGame::init() {
    if (!engine::Scene::init()) return false;
    setName(kSceneName);
    m_pProfile = ZDEncrypt::getInstance();
    m_iChapter = m_pProfile->getCurChapterLvl();
    m_iGoldShown = m_pProfile->getGoldCount();

    initBgLayer();
    initTouchLayer();
    initActionLayer();
    if (!m_pPlayer) return false;
    initMenuLayer();
    initFgLayer();
    initGiftLayer();
    setTag(kor_layout::kBattleSceneTag);
    return true;
}

// --- Building ------------------------------------------------------------------------------

void KORSceneGame::initBgLayer() {
    m_pBgLayer = ZDBgLayer::create("beijing1-youxichangjing.png", kBackColor);
    if (m_pBgLayer) addChild(m_pBgLayer, 1, 1);
}

void KORSceneGame::initTouchLayer() {
    m_pTouchLayer = engine::Layer::create();
    addChild(m_pTouchLayer, 3, 3);
    engine::Sprite* panel = spriteOf("mianban-001.png");
    if (!panel) return;
    const engine::Size panelSize = panel->getContentSize();
    panel->setPosition(zd_design::point(400, panelSize.height * 0.5f));
    m_pTouchLayer->addChild(panel);
    engine::Sprite* frame = spriteOf("jindutiao-001.png");
    if (!frame) return;
    const engine::Size frameSize = frame->getContentSize();
    frame->setPosition(frameSize.width * 0.5f, panelSize.height - frameSize.height * 0.5f);
    panel->addChild(frame);
    m_pMonsterBar = barOf("jindutiao-002.png");
    if (!m_pMonsterBar) return;
    const engine::Size barSize = m_pMonsterBar->getContentSize();
    m_pMonsterBar->setPosition(frameSize.width - barSize.width * 0.5f, barSize.height * 0.5f);
    frame->addChild(m_pMonsterBar);
}

void KORSceneGame::initActionLayer() {
    m_pActionLayer = engine::Layer::create();
    addChild(m_pActionLayer, 2, 2);
    showChapterInfo();

    m_pPlayer = KORPlayer::create(m_pProfile->getCurCharacter(), m_pProfile->getCurWeapon());
    if (!m_pPlayer) return;
    const engine::Size playerSize = m_pPlayer->getContentSize();
    m_pPlayer->setPosition(zd_design::point(playerSize.width * 0.5f, 120) + engine::Vec2{0, playerSize.height * 0.5f});
    m_pActionLayer->addChild(m_pPlayer);
    m_pPlayer->initWeapon();
    m_pPlayer->initDeadFls();

    m_pShield = KORShield::createWithSpriteFrameName("fhz001.png");
    if (m_pShield) {
        const engine::Size size = m_pShield->getContentSize();
        m_pShield->setPosition(zd_design::point(152, 110) + engine::Vec2{size.width * 0.5f, size.height * 0.5f});
        m_pActionLayer->addChild(m_pShield, 28);
    }

    // The cabin's door frame: only its left fifth stands beside the shield.
    if (engine::Sprite* door = spriteOf(KORFloorChange::kDoorFrame)) {
        const engine::Size size = door->getContentSize();
        door->setAnchorPoint({0, 0.5f});
        door->setPosition(zd_design::point(142, 110) + engine::Vec2{-size.width * 0.5f, size.height * 0.5f} +
                          engine::Vec2{8, 0});
        engine::Rect rect = door->getTextureRect();
        rect.size.width *= 0.2f;
        door->setTextureRect(rect);
        m_pActionLayer->addChild(door, 27);
    }

    initEnemyQueue();
    schedule([this](float dt) { gameSchedule(dt); }, kScheduleKey);
    m_hud.build(m_pActionLayer, m_pProfile->getCurCharacter(), m_iGoldShown);
}

void KORSceneGame::showChapterInfo() {
    ZDDictionary* texts = ZDDictionary::getInstance();
    m_pLevelLabel = engine::TextLabel::create(texts->request("szValueChInfoLevel", 0) + std::to_string(m_iChapter + 1) +
                                                  texts->request("szValueChInfoLevel", 1),
                                              "", kLevelFontSize, {}, engine::HAlign::Center);
    if (m_pLevelLabel) {
        m_pLevelLabel->setPosition(zd_design::point(312, 300));
        m_pLevelLabel->setColor(kCaptionColor);
        m_pActionLayer->addChild(m_pLevelLabel);
    }
    // A made-up number of players who cleared the floor.
    const auto wrapped = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(lrand48()) * 1999999u));
    const int cleared = std::abs(wrapped % 999999);
    m_pPassCountLabel = engine::TextLabel::create(texts->request("szValueChInfoPassCnt", 0) + std::to_string(cleared) +
                                                      texts->request("szValueChInfoPassCnt", 1),
                                                  "", kPassCountFontSize, {}, engine::HAlign::Center);
    if (m_pPassCountLabel && m_pLevelLabel) {
        m_pPassCountLabel->setPosition(m_pLevelLabel->getPosition().x,
                                       m_pLevelLabel->getPosition().y - 2 * m_pPassCountLabel->getContentSize().height);
        m_pPassCountLabel->setColor(kCaptionColor);
        m_pActionLayer->addChild(m_pPassCountLabel);
    }
    const std::string tip = "sign-" + std::to_string(lrand48() % 5 + 1) + ".png";
    m_pTipImage = engine::Sprite::createWithSpriteFrameName(tip);
    if (m_pTipImage) {
        const engine::Size size = m_pTipImage->getContentSize();
        m_pTipImage->setPosition(zd_design::point(619, 348) + engine::Vec2{size.width * 0.5f, -size.height * 0.5f});
        m_pTipImage->setOpacity(0);
        m_pTipImage->runAction(engine::Fade::in(1.0f));
        m_pActionLayer->addChild(m_pTipImage);
    }
}

void KORSceneGame::hideChapterInfo() {
    for (engine::Node* caption : {static_cast<engine::Node*>(m_pLevelLabel), static_cast<engine::Node*>(m_pPassCountLabel),
                                  static_cast<engine::Node*>(m_pTipImage)})
        if (caption) caption->setVisible(false);
}

// Fills the floor with monsters and resets the count and the bar to match. It runs when the scene
// is built, again from restartGame, and from passChapterCB near the end of the lift ride.
void KORSceneGame::initEnemyQueue() {
    KOREnemyManager* spawner = KOREnemyManager::getInstance();
    spawner->initEnemy();
    // This count feeds the bar and the threshold for the free gift. The win does not depend on it;
    // that comes from battleStep.
    m_iMonstersLeft = spawner->getChapterMonsterCnt();
    if (m_pMonsterBar) m_pMonsterBar->setPercentage(100);
    // Just beyond the right edge, each in its lane, waiting for its appearance delay.
    spawner->placeEnemies(m_pActionLayer, m_pPlayer, m_pShield);
    for (KOREnemy* monster : spawner->liveEnemies()) monster->setName(kMonsterName);
}

void KORSceneGame::initMenuLayer() {
    m_pMenuLayer = engine::Layer::create();
    addChild(m_pMenuLayer, 4, 4);
    m_pButtonMenu = ZDMutiMenu::create();
    m_pButtonMenu->setPosition(0, 0);
    m_pMenuLayer->addChild(m_pButtonMenu, 555);
    m_pToolMenu = engine::Menu::create();
    m_pToolMenu->setPosition(0, 0);
    m_pMenuLayer->addChild(m_pToolMenu, 444);

    m_pPauseButton = ZDMenuItemImage::create("anniu8-youxijiemian.png", "", "",
                                             [this](engine::MenuItem* sender) { pauseCallback(sender); });
    if (m_pPauseButton) {
        const engine::Size size = m_pPauseButton->getContentSize();
        m_pPauseButton->setPosition(zd_design::point(800, 480) + engine::Vec2{-size.width, -size.height * 0.5f} +
                                    engine::Vec2{0, -kButtonDrop});
        m_pPauseButton->setName(kPauseName);
        m_pButtonMenu->addChild(m_pPauseButton);
    }
    m_pShieldButton = KORShieldButton::create(nullptr);
    if (m_pShieldButton) {
        const engine::Size size = m_pShieldButton->getContentSize();
        m_pShieldButton->setPosition(zd_design::point(22, size.height * 0.5f) + engine::Vec2{size.width * 0.5f, 0});
        m_pShieldButton->setShield(m_pShield);
        m_pShieldButton->setHudBar(m_hud.shieldBar());
        m_pShieldButton->setName(kShieldName);
        m_pButtonMenu->addChild(m_pShieldButton);
    }
    m_pWeaponButton = KORWeaponButton::create(nullptr);
    float fireY = zd_design::point(0, 0).y;
    if (m_pWeaponButton) {
        const engine::Size size = m_pWeaponButton->getContentSize();
        m_pWeaponButton->setPosition(zd_design::point(669, size.height * 0.5f) + engine::Vec2{size.width * 0.5f, 0});
        m_pWeaponButton->initPlayerData(m_pPlayer);
        m_pWeaponButton->setHudBar(m_hud.clipBar());
        m_pWeaponButton->setName(kFireName);
        m_pButtonMenu->addChild(m_pWeaponButton);
        fireY = m_pWeaponButton->getPosition().y;
    }

    struct Tool {
        const char* normal;
        const char* disabled;
        float x;
        float sweep;
        void (KORSceneGame::*handler)(engine::MenuItem*);
        ZDMenuItemImage** slot;
    };
    const Tool tools[] = {
        {"daoju1-youxijiemian.png", "daoju1-2-youxijiemian.png", 198, 7.0f, &KORSceneGame::smallHealCallback,
         &m_pSmallHealItem},
        {"daoju2-youxijiemian.png", "daoju2-2-youxijiemian.png", 307, 7.5f, &KORSceneGame::bigHealCallback,
         &m_pBigHealItem},
        {"daoju3-youxijiemian.png", "daoju3-2-youxijiemian.png", 417, 7.0f, &KORSceneGame::freezeCallback,
         &m_pFreezeItem},
        {"daoju4-youxijiemian.png", "daoju4-2-youxijiemian.png", 525, 5.0f, &KORSceneGame::bombCallback,
         &m_pBombItem},
    };
    int toolId = 0;
    for (const Tool& tool : tools) {
        auto handler = tool.handler;
        ZDMenuItemImage* item = toolItem(tool.normal, tool.disabled, {zd_design::point(tool.x, 0).x, fireY - 2}, 0.5f,
                                         [this, handler](engine::MenuItem* sender) { (this->*handler)(sender); });
        if (item) {
            item->setName(toolName(toolId));
            item->setIsOpenShader(false);
            item->runLoadingFls(tool.sweep);
        }
        *tool.slot = item;
        ++toolId;
    }
    updateAllToolCnt();
}

void KORSceneGame::initFgLayer() {
    m_pFgLayer = engine::Layer::create();
    addChild(m_pFgLayer, 5, 5);
    const engine::Size visible = engine::Stage::instance().getVisibleSize();
    const engine::Vec2 origin = zd_design::point(visible, 0, 0);
    if (visible.width * 480 > visible.height * 800) {
        if (origin.x > 0) {
            for (float x : {0.0f, zd_design::point(visible, 800, 0).x}) {
                engine::ColorLayer* bar = engine::ColorLayer::create(kBackColor, origin.x, visible.height);
                bar->setPosition(x, 0);
                m_pFgLayer->addChild(bar);
            }
        }
    } else if (origin.y > 0) {
        for (float y : {0.0f, zd_design::point(visible, 0, 480).y}) {
            engine::ColorLayer* bar = engine::ColorLayer::create(kBackColor, visible.width, origin.y);
            bar->setPosition(0, y);
            m_pFgLayer->addChild(bar, 2997);
        }
    }
    m_pHitCue = KORHitCue::create(zd_design::point(0, 0));
    if (m_pHitCue) m_pFgLayer->addChild(m_pHitCue);
    initPassBoards();
}

void KORSceneGame::initPassBoards() {
    m_floorChange.build(m_pFgLayer, m_pShield ? m_pShield->getPosition() : zd_design::point(152, 110));
}

void KORSceneGame::initGiftLayer() {
    if (m_pProfile->getIsFirstTime())
        if (ZDFgLayer* help = helpOverlay()) addChild(help, kor_layout::kOverlayTag, kor_layout::kOverlayTag);
    showOverlay(chapterGiftOverlay());
}

bool KORSceneGame::showOverlay(ZDFgLayer* overlay) {
    if (!overlay) return false;
    addChild(overlay, kor_layout::kOverlayTag, kor_layout::kOverlayTag);
    pauseAllSchedule();
    return true;
}

// --- Life on screen --------------------------------------------------------------------------

void KORSceneGame::onEnter() {
    engine::Scene::onEnter();
    UMengStatist::startChapter(m_iChapter);
}

void KORSceneGame::onExit() {
    // Coins still on their way belong to the player.
    if (m_iPendingGold > 0) {
        // m_iPendingGold grows when a coin takes off and shrinks when it lands, so it holds just
        // the gold that has not reached the profile. Setting it to zero keeps a second exit from
        // paying it again.
        m_pProfile->setGoldCount(m_pProfile->getGoldCount() + m_iPendingGold);
        m_iPendingGold = 0;
    }
    UMengStatist::endChapter(m_iChapter);
    engine::Scene::onExit();
}

// --- The per-frame step ----------------------------------------------------------------------

void KORSceneGame::gameSchedule(float dt) {
    if (m_bIsOver) return;
    m_fElapsed += dt;
    // The spawner's step: the win when no monster is left and the player stands, else the oldest
    // bullet against the nearest monster.
    if (KOREnemyManager::getInstance()->battleStep(m_pPlayer)) {
        // Set before the win is shown, so the following frames return at the top and do not
        // announce the same win again.
        m_bIsOver = true;
        passShow();
    }
}

// --- Pause -------------------------------------------------------------------------------------

void KORSceneGame::pauseAllSchedule() {
    KOREnemyManager::getInstance()->pauseAllSchedule();
    KORBulletManager::getInstance()->pauseAllSchedule();
    if (m_pPlayer) m_pPlayer->setIsPaused(true);
    hiddenBottomBoard();
    // Removes the battle step alone. The timers that start and end the lift have other keys and
    // are not touched here.
    unschedule(kScheduleKey);
}

void KORSceneGame::resumeAllSchedule() {
    KOREnemyManager::getInstance()->resumeAllSchedule();
    KORBulletManager::getInstance()->resumeAllSchedule();
    if (m_pPlayer) m_pPlayer->setIsPaused(false);
    showBottomBoard();
    // Resuming can happen without a pause before it, so the check keeps the step from being
    // scheduled twice.
    if (!isScheduled(kScheduleKey)) schedule([this](float dt) { gameSchedule(dt); }, kScheduleKey);
}

void KORSceneGame::hiddenBottomBoard() {
    if (m_pButtonMenu) {
        m_pButtonMenu->setEnabled(false);
        // Letting go of every button also ends a held fire button.
        for (engine::Node* child : m_pButtonMenu->getChildren()) {
            auto* item = dynamic_cast<engine::MenuItem*>(child);
            // Children that are not menu items come out of the cast as null and are passed over,
            // as are buttons nobody is holding.
            if (!item || !item->isSelected()) continue;
            item->unselected();
            m_pButtonMenu->removeFromList(item);
        }
    }
    if (m_pToolMenu) m_pToolMenu->setEnabled(false);
}

void KORSceneGame::showBottomBoard() {
    if (m_pButtonMenu) m_pButtonMenu->setEnabled(true);
    if (m_pToolMenu) m_pToolMenu->setEnabled(true);
}

// False from the moment the floor is won or lost, and while the player lies dead; rebornPlayer
// clears the second state. The pause button and the four tools ask here before they act.
bool KORSceneGame::canUseControls() const { return !m_bDecided && m_pPlayer && !m_pPlayer->getIsDead(); }

void KORSceneGame::pauseCallback(engine::MenuItem*) {
    if (!canUseControls() || getChildByTag(kor_layout::kPauseTag)) return;
    ZDAudio::playEffectButtonCommon();
    engine::log::write("******Pause******");
    if (ZDFgLayer* pause = pauseOverlay("diban14-tongyongtankuang.png")) addChild(pause, kor_layout::kPauseTag, kor_layout::kPauseTag);
    pauseAllSchedule();
}

// --- HUD -----------------------------------------------------------------------------------------

void KORSceneGame::updateCurHealBar() {
    if (!m_pPlayer || !m_hud.lifeBar()) return;
    const int life = m_pPlayer->getLife();
    float percent = life > 0 ? m_pPlayer->getLeftLife() * 100.0f / life : 0;
    if (std::fabs(percent) < 0.000001f) percent = 0;
    if (percent >= 100) percent = 99.99999f;
    if (percent <= 30) blinkHealButton(m_pBigHealItem);
    else if (percent <= 60) blinkHealButton(m_pSmallHealItem);
    m_hud.lifeBar()->setPercentage(percent);
    if (m_pHitCue) m_pHitCue->setLife(percent);
}

void KORSceneGame::blinkHealButton(ZDMenuItemImage* item) {
    // The tag marks a blink still running, so blows in quick succession do not pile up several
    // blinks on one button.
    if (!item || item->getActionByTag(kHealBlinkTag)) return;
    engine::Action* blink = engine::Blink::create(1.0f, 10);
    blink->setTag(kHealBlinkTag);
    item->runAction(blink);
}

void KORSceneGame::updateGoldLabel(engine::Vec2 point, int gold) {
    KOREnemyManager* spawner = KOREnemyManager::getInstance();
    m_iMonstersLeft = std::max(0, m_iMonstersLeft - 1);
    const int total = spawner->getChapterMonsterCnt();
    const float percent = total > 0 ? m_iMonstersLeft * 100.0f / total : 0;
    if (m_pMonsterBar) m_pMonsterBar->setPercentage(percent);
    if (percent < 66) addOtherFreeGift();

    engine::Sprite* coin = spriteOf(kCoinFrame);
    if (!coin) {
        // No picture to fly: the gold arrives at once.
        coinArrived(nullptr, gold);
        return;
    }
    const float height = coin->getContentSize().height;
    coin->setPosition(point.x, point.y + height * 0.5f);
    m_pActionLayer->addChild(coin);
    if (engine::Flipbook* spin = ZDFlashManager::getInstance()->requestAction(ZDFlashManager::kFlashGold, 0, false))
        coin->runAction(engine::Forever::create(spin));
    const engine::Vec2 counter = m_hud.goldPlate() ? engine::Vec2{m_hud.goldPlate()->getBoundingBox().minX(),
                                                                  m_hud.goldPlate()->getPosition().y}
                                                    : zd_design::point(400, 440);
    m_iPendingGold += gold;
    coin->runAction(engine::Sequence::create({engine::Jump::by(1.2f, {0, 0}, height, 3), engine::Delay::create(0.8f),
                                              engine::Ease::backOut(engine::Move::to(0.6f, counter)),
                                              engine::CallFunc::create([this, gold](engine::Node* node) {
                                                  m_iPendingGold -= gold;
                                                  coinArrived(node, gold);
                                              })}));
}

void KORSceneGame::coinArrived(engine::Node* coin, int gold) {
    m_iGoldShown = gold + m_pProfile->getGoldCount();
    m_pProfile->setGoldCount(m_iGoldShown);
    // From the win on the counter reads 0 while the lift moves; the gold still counts.
    if (m_hud.goldLabel() && !m_bWon) m_hud.goldLabel()->setString(std::to_string(m_iGoldShown));
    if (coin) coin->removeFromParent();
}

void KORSceneGame::addOtherFreeGift() {
    if (m_iChapter != 2 && m_iChapter != 3) return;
    if (m_bDecided || getChildByTag(kor_layout::kOverlayTag)) return;
    if (ZDFgLayer* gift = freeGiftOverlay(m_iChapter)) showOverlay(gift);
}

void KORSceneGame::addMonsterDeadAfter(engine::Vec2 point, bool boss) {
    engine::Sprite* remains = spriteOf(boss ? "sihou-boss-01.png" : "sihou02.png");
    if (!remains) return;
    remains->setAnchorPoint({0.5f, 0});
    remains->setPosition(point.x, zd_design::point(0, 120).y - kButtonDrop);
    m_pActionLayer->addChild(remains);
    engine::Flipbook* fade = ZDFlashManager::getInstance()->requestAction(ZDFlashManager::kFlashDeadAfter, 0, boss);
    if (fade) remains->runAction(engine::Sequence::create({fade, engine::RemoveSelf::create()}));
    else remains->removeFromParent();
}

void KORSceneGame::setWeaponPercentage(float percent) {
    if (m_pWeaponButton) m_pWeaponButton->setPercentage(percent);
}

void KORSceneGame::blinkWeaponButton() {
    if (m_pWeaponButton) m_pWeaponButton->blinkProgressBar();
}

void KORSceneGame::runWeaponFresh(float seconds) {
    if (m_pWeaponButton) m_pWeaponButton->runFresh(seconds);
}

void KORSceneGame::addBulletOffer(bool bulletOffer) {
    // The player paused the battle for the offer; without one there is nothing to wait for.
    ZDFgLayer* offer = bulletOffer ? bulletGiftOverlay() : toolGiftOverlay(true);
    if (offer) addChild(offer, kor_layout::kOverlayTag, kor_layout::kOverlayTag);
    else resumeAllSchedule();
}

// --- Tools ---------------------------------------------------------------------------------------

ZDMenuItemImage* KORSceneGame::toolItem(const std::string& normal, const std::string& disabled, engine::Vec2 point,
                                        float shift, engine::MenuItem::Callback callback) {
    engine::Sprite* backing = spriteOf(ZDMenuItemImage::kCoolDownBase);
    if (backing) {
        point.x += shift * backing->getContentSize().width;
        backing->setPosition(point);
        m_pMenuLayer->addChild(backing);
    }
    ZDMenuItemImage* item = ZDMenuItemImage::create(normal, "", disabled, std::move(callback));
    if (!item) return nullptr;
    item->setPosition(point);
    m_pToolMenu->addChild(item);
    if (engine::GlyphLabel* count = engine::GlyphLabel::create("00", KORBattleHud::kGoldFont)) {
        const engine::Size button = item->getContentSize();
        const engine::Size label = count->getContentSize();
        count->setPosition(button.width - label.width, label.height);
        item->addChild(count, 1, kCountLabelTag);
    }
    return item;
}

// Maps a tool id to its button. The result is null for an unknown id or a button that could not be
// made, and updateToolCnt accepts null.
ZDMenuItemImage* KORSceneGame::getToolButton(int toolId) const {
    switch (toolId) {
        case 0: return m_pSmallHealItem;
        case 1: return m_pBigHealItem;
        case 2: return m_pFreezeItem;
        case 3: return m_pBombItem;
        default: return nullptr;
    }
}

bool KORSceneGame::useTool(engine::MenuItem* item, int toolId) {
    const int count = m_pProfile->getToolCountById(toolId);
    if (count > 0) {
        UMengStatist::useToolById(toolId);
        m_pProfile->setToolCountById(toolId, count - 1);
        updateToolCnt(item, toolId);
        return true;
    }
    showOverlay(toolGiftOverlay(toolId == 3));
    return false;
}

void KORSceneGame::updateToolCnt(engine::MenuItem* item, int toolId) {
    // The count is read from the profile each time, so the caller has to save the new number
    // before calling.
    if (!item) return;
    if (auto* label = dynamic_cast<engine::GlyphLabel*>(item->getChildByTag(kCountLabelTag)))
        label->setString(std::to_string(m_pProfile->getToolCountById(toolId)));
}

void KORSceneGame::updateAllToolCnt() {
    for (int toolId = 0; toolId < 4; ++toolId) updateToolCnt(getToolButton(toolId), toolId);
}

void KORSceneGame::updateToolAndGold() {
    if (m_hud.goldLabel()) m_hud.goldLabel()->setString(std::to_string(m_pProfile->getGoldCount()));
    updateAllToolCnt();
}

void KORSceneGame::fullBullet() {
    if (m_pPlayer) m_pPlayer->fullBullet();
}

void KORSceneGame::smallHealCallback(engine::MenuItem* sender) {
    // The order of the two tests matters: useTool takes an item, so a press that the controls
    // refuse must not get that far. The other three tools follow the same pattern.
    if (!canUseControls() || !useTool(sender, 0)) return;
    ZDAudio::playEffectToolHeal(0);
    m_pPlayer->runHealFls(0);
}

void KORSceneGame::bigHealCallback(engine::MenuItem* sender) {
    if (!canUseControls() || !useTool(sender, 1)) return;
    ZDAudio::playEffectToolHeal(1);
    m_pPlayer->runHealFls(1);
}

void KORSceneGame::freezeCallback(engine::MenuItem* sender) {
    if (!canUseControls() || !useTool(sender, 2)) return;
    ZDAudio::playEffectToolTime();
    // Only monsters inside the play area; those still outside keep their appearance delay.
    KOREnemyManager::getInstance()->freezeEnemies(zd_design::point(800, 0).x, 3.0f);
}

void KORSceneGame::bombCallback(engine::MenuItem* sender) {
    if (!canUseControls() || !useTool(sender, 3)) return;
    // The pointing finger has done its work once a bomb is used.
    removeFingerAtBomb();
    ZDAudio::playEffectToolBomb();
    rebornBomb(0);
}

void KORSceneGame::rebornBomb(float delay) {
    for (int i = 0; i < 5; ++i) {
        const engine::Vec2 start = zd_design::point(0, 320);
        const engine::Vec2 target = zd_design::point(static_cast<float>((800 * i + 1600) / 6), 120);
        if (KORBomb* bomb = KORBomb::create(1 + 0.2f * i, start, target, delay)) m_pActionLayer->addChild(bomb, 990);
    }
}

void KORSceneGame::useBomb(engine::Vec2 point) { KOREnemyManager::getInstance()->bombEnemies(zd_design::point(800, 0).x, point.x, 150); }

void KORSceneGame::addFingerAtBomb() {
    // The tag allows one finger at a time. As a child of the button, it is found by that same tag
    // when removeFingerAtBomb takes it away.
    if (!m_pBombItem || m_pBombItem->getChildByTag(kFingerTag)) return;
    engine::Sprite* finger = spriteOf(kFingerFrame);
    if (!finger) return;
    const engine::Size size = m_pBombItem->getContentSize();
    finger->setPosition(size.width, size.height * 0.5f);
    finger->setScale(1.2f);
    m_pBombItem->addChild(finger, 0, kFingerTag);
    if (engine::Flipbook* point = ZDFlashManager::getInstance()->requestAction(ZDFlashManager::kFlashFinger, 0, false))
        finger->runAction(engine::Forever::create(point));
}

void KORSceneGame::removeFingerAtBomb() {
    if (m_pBombItem) m_pBombItem->removeChildByTag(kFingerTag);
}

// --- Floor end -------------------------------------------------------------------------------

void KORSceneGame::showEndPicture(const char* frame, bool thenPassAfter) {
    engine::Sprite* picture = spriteOf(frame);
    if (!picture) {
        if (thenPassAfter) showPassAfter();
        return;
    }
    picture->setPosition(zd_design::point(400, 240));
    picture->setScale(0.2f);
    // The floor caption stands where the banner grows.
    hideChapterInfo();
    m_pActionLayer->addChild(picture, kor_layout::kMenuZOrder);
    std::vector<engine::FiniteAction*> steps{engine::Ease::backIn(engine::Scale::to(0.5f, 1)), engine::Fade::out(2.0f)};
    // Before the removal: a removed node's actions stop.
    if (thenPassAfter) steps.push_back(engine::CallFunc::create([this] { showPassAfter(); }));
    steps.push_back(engine::RemoveSelf::create());
    picture->runAction(engine::Sequence::create(steps));
}

void KORSceneGame::passShow() {
    // The floor is won: no late blow or landing projectile may take it back.
    m_bDecided = true;
    m_bWon = true;
    KOREnemyManager::getInstance()->setFloorDecided(true);
    if (m_hud.goldLabel()) m_hud.goldLabel()->setString("0");
    ZDAudio::playEffectWin();
    showEndPicture("shengli.png", true);
}

void KORSceneGame::showPassAfter() {
    if (ZDFgLayer* upgrade = upgradeGiftOverlay()) addChild(upgrade, kor_layout::kOverlayTag, kor_layout::kOverlayTag);
    else passChapter();
}

void KORSceneGame::gamePassFls() { passChapter(); }

void KORSceneGame::passChapter() {
    m_bIsOver = true;
    m_bDecided = true;
    m_bWon = true;
    UMengStatist::endChapter(m_iChapter);
    m_pProfile->setCurChapterLvl(static_cast<int8_t>(std::min(m_iChapter + 1, kMaxChapter)));
    // A floor's outcome is the progress a player would miss most.
    m_pProfile->flush();
    hiddenBottomBoard();
    showPassBoard(true);
    if (m_hud.goldLabel()) m_hud.goldLabel()->setString("0");
    scheduleOnce([this](float) { runPassFls(true); }, kPassKey, 1.5f);
    scheduleOnce([this](float) { passChapterCB(); }, kPassEndKey, 9.5f);
}

// Lets the battle step run again and fills a queue while the boards are still fading. m_bDecided
// stays true, so the pause button and the tools remain refused until the next scene takes over.
void KORSceneGame::passChapterCB() {
    m_pPlayer->runRebornFls();
    updateCurHealBar();
    m_bIsOver = false;
    m_fElapsed = 0;
    initEnemyQueue();
}

void KORSceneGame::failChapter() {
    if (m_bDecided) return;
    m_bIsOver = false;
    m_bDecided = true;
    UMengStatist::failChapter(m_iChapter);
    m_pProfile->setCurChapterLvl(static_cast<int8_t>(std::max(m_iChapter - 1, 0)));
    m_pProfile->flush();
    ZDAudio::playEffectFail();
    hiddenBottomBoard();
    showPassBoard(false);
    failShow();
    scheduleOnce([this](float) { runPassFls(false); }, kPassKey, 1.5f);
    scheduleOnce(
        [](float) {
            if (engine::Scene* hub = createHubScene()) engine::Stage::instance().replaceScene(hub);
        },
        kFailEndKey, 9.5f);
}

void KORSceneGame::failShow() { showEndPicture("shibai.png", false); }

void KORSceneGame::addFgRebornLayer() {
    // After the win nothing is offered; the floor is already decided.
    if (m_bDecided) return;
    // Any overlay gives way, the pause one too (a projectile may land while it is open). Plain
    // removal: the overlays' own closing steps would resume the battle.
    while (engine::Node* overlay = getChildByTag(kor_layout::kOverlayTag)) removeChild(overlay);
    if (engine::Node* pause = getChildByTag(kor_layout::kPauseTag)) removeChild(pause);
    if (ZDFgLayer* reborn = rebornOverlay()) addChild(reborn, kor_layout::kOverlayTag, kor_layout::kOverlayTag);
    pauseAllSchedule();
}

// Puts the player back on his feet in the same battle. The bar is updated after the revive so that
// it reads the new life, and clearing the dead flag makes canUseControls accept presses again.
void KORSceneGame::rebornPlayer(bool bombs) {
    m_pPlayer->runRebornFls();
    updateCurHealBar();
    resumeAllSchedule();
    showBottomBoard();
    m_pPlayer->setIsDead(false);
    if (!bombs) return;
    // Three volleys of five bombs, half a second apart, make 15 in all.
    for (float delay : {0.0f, 0.5f, 1.0f}) rebornBomb(delay);
}

// Starts the same floor again without bombs. The revive already resumes the battle step, but
// clearing and refilling happen in this same call, so no step sees the empty list and takes it for
// a win.
void KORSceneGame::restartGame() {
    rebornPlayer(false);
    m_fElapsed = 0;
    clearAllEnemyList();
    initEnemyQueue();
}

void KORSceneGame::clearAllEnemyList() { KOREnemyManager::getInstance()->clearAllEnemyList(); }

void KORSceneGame::hiddenPassBoard() { m_floorChange.hide(); }

void KORSceneGame::showPassBoard(bool win) {
    hideChapterInfo();
    if (m_pShield) m_pShield->setVisible(false);
    removeFingerAtBomb();
    m_floorChange.show(win);
}

void KORSceneGame::runPassFls(bool win) {
    m_floorChange.run(
        win,
        [this] {
            if (!m_bIsOver) clearAllEnemyList();
        },
        [this] { showBottomBoard(); }, [this] { runPassFlsCB(); });
}

void KORSceneGame::runPassFlsCB() {
    hiddenPassBoard();
    // The new scene reads the chapter that passChapter saved. It is built completely before it
    // replaces this one, and if it cannot be made this scene stays, with its boards hidden.
    if (KORSceneGame* next = KORSceneGame::create()) engine::Stage::instance().replaceScene(next);
}
