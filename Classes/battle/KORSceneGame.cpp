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
#include "battle/KORPlayer.h"
#include "battle/KORShield.h"
#include "battle/KORShieldButton.h"
#include "battle/KORWeaponButton.h"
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
#include "shell/ZDDictionary.h"
#include "shell/ZDFgLayer.h"
#include "shell/ZDFlashManager.h"
#include "shell/ZDMenuItemImage.h"
#include "shell/ZDMutiMenu.h"

namespace {

constexpr engine::Rgba kBackColor{77, 97, 111, 255};
constexpr engine::Rgb kCaptionColor{216, 203, 23};
constexpr float kLevelFontSize = 35.2f / 1.1f;
constexpr float kPassCountFontSize = 19.2f / 1.1f;
constexpr const char* kGoldFont = "fonts/game-gold-number.fnt";
constexpr const char* kCoinFrame = "tubiao8-zhuangbeijiemian.png";
constexpr const char* kFingerFrame = "tubiao2-1-libaojiemian.png";
constexpr const char* kDoorFrame = "gualanmen01.png";
constexpr const char* kPassKey = "pass_timeline";
constexpr const char* kPassEndKey = "pass_end";
constexpr const char* kFailEndKey = "fail_end";
constexpr const char* kPortraits[] = {"touxiang4-youxijiemian.png", "touxiang3-youxijiemian.png",
                                      "touxiang1-youxijiemian.png", "touxiang5-youxijiemian.png",
                                      "touxiang2-youxijiemian.png"};

engine::Sprite* spriteOf(const char* frame) { return engine::Sprite::createWithSpriteFrameName(frame); }

engine::ProgressMeter* barOf(const char* frame) {
    engine::ProgressMeter* bar = KORProgressBar::createLeftToRightMeter(frame);
    if (!bar) return nullptr;
    bar->setPercentage(100);
    return bar;
}

// 1.2 s of fading in (or out) that slows down, then 0.8 s of rest.
engine::FiniteAction* fadeStep(bool in) {
    return engine::Sequence::create(
        {engine::Ease::exponentialOut(in ? engine::Fade::in(1.2f) : engine::Fade::out(1.2f)), engine::Delay::create(0.8f)});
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
    const engine::Size visible = engine::Stage::instance().getVisibleSize();
    m_fOx = static_cast<float>((static_cast<double>(visible.width) - 800) * 0.5);
    m_fOy = static_cast<float>((static_cast<double>(visible.height) - 480) * 0.5);

    initBgLayer();
    initTouchLayer();
    initActionLayer();
    if (!m_pPlayer) return false;
    initMenuLayer();
    initFgLayer();
    initGiftLayer();
    setTag(999);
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
    panel->setPosition(m_fOx + 400, m_fOy + panelSize.height * 0.5f);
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
    m_pPlayer->setPosition(m_fOx + playerSize.width * 0.5f, m_fOy + 120 + playerSize.height * 0.5f);
    m_pActionLayer->addChild(m_pPlayer);
    m_pPlayer->initWeapon();
    m_pPlayer->initDeadFls();

    m_pShield = KORShield::createWithSpriteFrameName("fhz001.png");
    if (m_pShield) {
        const engine::Size size = m_pShield->getContentSize();
        m_pShield->setPosition(m_fOx + 152 + size.width * 0.5f, m_fOy + 110 + size.height * 0.5f);
        m_pActionLayer->addChild(m_pShield, 28);
    }

    // The cabin's door frame: only its left fifth stands beside the shield.
    if (engine::Sprite* door = spriteOf(kDoorFrame)) {
        const engine::Size size = door->getContentSize();
        door->setAnchorPoint({0, 0.5f});
        door->setPosition(m_fOx + 142 - size.width * 0.5f + 8, m_fOy + 110 + size.height * 0.5f);
        engine::Rect rect = door->getTextureRect();
        rect.size.width *= 0.2f;
        door->setTextureRect(rect);
        m_pActionLayer->addChild(door, 27);
    }

    initEnemyQueue();
    schedule([this](float dt) { gameSchedule(dt); }, kScheduleKey);
    initHud();
}

void KORSceneGame::showChapterInfo() {
    ZDDictionary* texts = ZDDictionary::getInstance();
    m_pLevelLabel = engine::TextLabel::create(texts->request("szValueChInfoLevel", 0) + std::to_string(m_iChapter + 1) +
                                                  texts->request("szValueChInfoLevel", 1),
                                              "", kLevelFontSize, {}, engine::HAlign::Center);
    if (m_pLevelLabel) {
        m_pLevelLabel->setPosition(m_fOx + 312, m_fOy + 300);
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
        m_pTipImage->setPosition(m_fOx + 619 + size.width * 0.5f, m_fOy + 348 - size.height * 0.5f);
        m_pTipImage->setOpacity(0);
        m_pTipImage->runAction(engine::Fade::in(1.0f));
        m_pActionLayer->addChild(m_pTipImage);
    }
}

void KORSceneGame::initEnemyQueue() {
    KOREnemyManager* spawner = KOREnemyManager::getInstance();
    spawner->initEnemy();
    m_iMonstersLeft = spawner->getChapterMonsterCnt();
    if (m_pMonsterBar) m_pMonsterBar->setPercentage(100);
    // Just beyond the right edge, each in its lane, waiting for its appearance delay.
    spawner->placeEnemies(m_pActionLayer, m_pPlayer, m_pShield);
    for (KOREnemy* monster : spawner->liveEnemies()) monster->setName(kMonsterName);
}

void KORSceneGame::initHud() {
    m_pHeadFrame = spriteOf("touxiangkuang-youxijiemian.png");
    if (!m_pHeadFrame) return;
    const engine::Size head = m_pHeadFrame->getContentSize();
    m_pHeadFrame->setPosition(m_fOx + head.width, m_fOy + 480 - head.height * 0.6f);
    m_pHeadFrame->setOpacity(90);
    m_pActionLayer->addChild(m_pHeadFrame);
    const int character = std::clamp<int>(m_pProfile->getCurCharacter(), 0, 4);
    if (engine::Sprite* portrait = spriteOf(kPortraits[character])) {
        portrait->setPosition(head.width * 0.5f, head.height * 0.5f);
        m_pHeadFrame->addChild(portrait);
    }
    const engine::Rect headBox = m_pHeadFrame->getBoundingBox();

    engine::Sprite* lifeFrame = spriteOf("xuetiao1-youxijiemian.png");
    if (!lifeFrame) return;
    const engine::Size life = lifeFrame->getContentSize();
    lifeFrame->setPosition(headBox.maxX() + life.width * 0.5f + 40, headBox.maxY() - life.height * 0.5f - 4.8f);
    m_pActionLayer->addChild(lifeFrame);
    m_pLifeBar = barOf("xuetiao2-youxijiemian.png");
    if (m_pLifeBar) {
        const engine::Size bar = m_pLifeBar->getContentSize();
        m_pLifeBar->setPosition(life.width - bar.width * 0.5f, life.height * 0.5f);
        m_pLifeBar->setName(kLifeBarName);
        lifeFrame->addChild(m_pLifeBar);
    }
    const engine::Rect lifeBox = lifeFrame->getBoundingBox();
    if (engine::Sprite* word = spriteOf("zi5-youxijiemian.png")) {
        word->setPosition(lifeBox.minX() - word->getContentSize().width * 0.5f, lifeFrame->getPosition().y);
        m_pActionLayer->addChild(word);
    }

    // The clip and the shield bars below the life bar, each with its icon at its left.
    struct Gauge {
        const char* frame;
        const char* bar;
        const char* icon;
        float heights;  // how far below the life frame, in its own heights
        const char* name;
        engine::ProgressMeter** slot;
    };
    const Gauge gauges[] = {
        {"xuetiao2-2-youxijiemian.png", "xuetiao2-1-youxijiemian.png", "tubiao1-youxijiemian.png", 1, kClipBarName,
         &m_pClipBar},
        {"xuetiao3-2-youxijiemian.png", "xuetiao3-1-youxijiemian.png", "tubiao2-youxijiemian.png", 3, kShieldBarName,
         &m_pShieldBar},
    };
    for (const Gauge& gauge : gauges) {
        engine::Sprite* frame = spriteOf(gauge.frame);
        if (!frame) continue;
        const engine::Size size = frame->getContentSize();
        frame->setPosition(lifeBox.minX() + size.width * 0.5f, lifeBox.minY() - gauge.heights * size.height - 4.8f);
        m_pActionLayer->addChild(frame);
        if (engine::ProgressMeter* bar = barOf(gauge.bar)) {
            bar->setPosition(size.width * 0.5f, size.height * 0.5f);
            bar->setName(gauge.name);
            frame->addChild(bar);
            *gauge.slot = bar;
        }
        if (engine::Sprite* icon = spriteOf(gauge.icon)) {
            icon->setPosition(-icon->getContentSize().width * 0.5f, size.height * 0.5f);
            frame->addChild(icon);
        }
    }

    m_pGoldPlate = spriteOf("diban9-youxijiemian.png");
    if (!m_pGoldPlate) return;
    const engine::Size plate = m_pGoldPlate->getContentSize();
    m_pGoldPlate->setPosition(m_fOx + 400 + plate.width, m_pHeadFrame->getPosition().y);
    m_pActionLayer->addChild(m_pGoldPlate);
    if (engine::Sprite* coin = spriteOf(kCoinFrame)) {
        coin->setPosition(0, plate.height * 0.5f);
        m_pGoldPlate->addChild(coin);
    }
    m_pGoldLabel = engine::GlyphLabel::create(std::to_string(m_iGoldShown), kGoldFont, engine::HAlign::Center);
    if (m_pGoldLabel) {
        m_pGoldLabel->setAnchorPoint({0.5f, 0.5f});
        m_pGoldLabel->setPosition(plate.width * 0.5f, plate.height * 0.5f);
        m_pGoldPlate->addChild(m_pGoldLabel);
    }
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
        m_pPauseButton->setPosition(m_fOx + 800 - size.width, m_fOy + 480 - size.height * 0.5f - 9.6f);
        m_pPauseButton->setName(kPauseName);
        m_pButtonMenu->addChild(m_pPauseButton);
    }
    m_pShieldButton = KORShieldButton::create(nullptr);
    if (m_pShieldButton) {
        const engine::Size size = m_pShieldButton->getContentSize();
        m_pShieldButton->setPosition(m_fOx + 22 + size.width * 0.5f, m_fOy + size.height * 0.5f);
        m_pShieldButton->setShield(m_pShield);
        m_pShieldButton->setHudBar(m_pShieldBar);
        m_pShieldButton->setName(kShieldName);
        m_pButtonMenu->addChild(m_pShieldButton);
    }
    m_pWeaponButton = KORWeaponButton::create(nullptr);
    float fireY = m_fOy;
    if (m_pWeaponButton) {
        const engine::Size size = m_pWeaponButton->getContentSize();
        m_pWeaponButton->setPosition(m_fOx + 669 + size.width * 0.5f, m_fOy + size.height * 0.5f);
        m_pWeaponButton->initPlayerData(m_pPlayer);
        m_pWeaponButton->setHudBar(m_pClipBar);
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
        ZDMenuItemImage* item = toolItem(tool.normal, tool.disabled, {m_fOx + tool.x, fireY - 2}, 0.5f,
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
    if (visible.width * 480 > visible.height * 800) {
        if (m_fOx > 0) {
            for (float x : {0.0f, m_fOx + 800}) {
                engine::ColorLayer* bar = engine::ColorLayer::create(kBackColor, m_fOx, visible.height);
                bar->setPosition(x, 0);
                m_pFgLayer->addChild(bar);
            }
        }
    } else if (m_fOy > 0) {
        for (float y : {0.0f, m_fOy + 480}) {
            engine::ColorLayer* bar = engine::ColorLayer::create(kBackColor, visible.width, m_fOy);
            bar->setPosition(0, y);
            m_pFgLayer->addChild(bar, 2997);
        }
    }
    initPassBoards();
}

void KORSceneGame::initPassBoards() {
    const char* frames[] = {"zhuanchang-up02.png", "zhuanchang-down03.png", "zhuanchang01-0.png", "zhuanchang01-0.png",
                            "zhuanchang01-1.png",  "zhuanchang01-1.png",    kDoorFrame};
    for (size_t i = 0; i < m_passBoards.size(); ++i) {
        engine::Sprite* board = spriteOf(frames[i]);
        m_passBoards[i] = board;
        if (!board) continue;
        const engine::Size size = board->getContentSize();
        switch (i) {
            case kTopPanel: board->setPosition(m_fOx + size.width * 0.5f, m_fOy + 480 - size.height * 0.5f); break;
            case kBottomPanel: board->setPosition(m_fOx + size.width * 0.5f, m_fOy + size.height * 0.5f); break;
            case kDoor:
                board->setPosition(m_pShield ? m_pShield->getPosition() : engine::Vec2(m_fOx + 152, m_fOy + 110));
                break;
            default: board->setPosition(m_fOx + 800 - size.width * 0.5f, m_fOy + 240); break;
        }
        m_pFgLayer->addChild(board, i == kDoor ? 888 : 0);
    }
    hiddenPassBoard();
}

void KORSceneGame::initGiftLayer() {
    if (m_pProfile->getIsFirstTime())
        if (ZDFgLayer* help = helpOverlay()) addChild(help, kOverlayTag, kOverlayTag);
    showOverlay(chapterGiftOverlay());
}

bool KORSceneGame::showOverlay(ZDFgLayer* overlay) {
    if (!overlay) return false;
    addChild(overlay, kOverlayTag, kOverlayTag);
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
    unschedule(kScheduleKey);
}

void KORSceneGame::resumeAllSchedule() {
    KOREnemyManager::getInstance()->resumeAllSchedule();
    KORBulletManager::getInstance()->resumeAllSchedule();
    if (m_pPlayer) m_pPlayer->setIsPaused(false);
    showBottomBoard();
    if (!isScheduled(kScheduleKey)) schedule([this](float dt) { gameSchedule(dt); }, kScheduleKey);
}

void KORSceneGame::hiddenBottomBoard() {
    if (m_pButtonMenu) {
        m_pButtonMenu->setEnabled(false);
        // Letting go of every button also ends a held fire button.
        for (engine::Node* child : m_pButtonMenu->getChildren()) {
            auto* item = dynamic_cast<engine::MenuItem*>(child);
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

bool KORSceneGame::canUseControls() const { return !m_bDecided && m_pPlayer && !m_pPlayer->getIsDead(); }

void KORSceneGame::pauseCallback(engine::MenuItem*) {
    if (!canUseControls() || getChildByTag(kPauseTag)) return;
    ZDAudio::playEffectButtonCommon();
    engine::log::write("******Pause******");
    if (ZDFgLayer* pause = pauseOverlay("diban14-tongyongtankuang.png")) addChild(pause, kPauseTag, kPauseTag);
    pauseAllSchedule();
}

// --- HUD -----------------------------------------------------------------------------------------

void KORSceneGame::updateCurHealBar() {
    if (!m_pPlayer || !m_pLifeBar) return;
    const int life = m_pPlayer->getLife();
    float percent = life > 0 ? m_pPlayer->getLeftLife() * 100.0f / life : 0;
    if (std::fabs(percent) < 0.000001f) percent = 0;
    if (percent >= 100) percent = 99.99999f;
    if (percent <= 30) blinkHealButton(m_pBigHealItem);
    else if (percent <= 60) blinkHealButton(m_pSmallHealItem);
    m_pLifeBar->setPercentage(percent);
}

void KORSceneGame::blinkHealButton(ZDMenuItemImage* item) {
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
    const engine::Vec2 counter(m_pGoldPlate ? m_pGoldPlate->getBoundingBox().minX() : m_fOx + 400,
                               m_pGoldPlate ? m_pGoldPlate->getPosition().y : m_fOy + 440);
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
    if (m_pGoldLabel && !m_bWon) m_pGoldLabel->setString(std::to_string(m_iGoldShown));
    if (coin) coin->removeFromParent();
}

void KORSceneGame::addOtherFreeGift() {
    if (m_iChapter != 2 && m_iChapter != 3) return;
    if (m_bDecided || getChildByTag(kOverlayTag)) return;
    if (ZDFgLayer* gift = freeGiftOverlay(m_iChapter)) showOverlay(gift);
}

void KORSceneGame::addMonsterDeadAfter(engine::Vec2 point, bool boss) {
    engine::Sprite* remains = spriteOf(boss ? "sihou-boss-01.png" : "sihou02.png");
    if (!remains) return;
    remains->setAnchorPoint({0.5f, 0});
    remains->setPosition(point.x, m_fOy + 120 - 9.6f);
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
    if (offer) addChild(offer, kOverlayTag, kOverlayTag);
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
    if (engine::GlyphLabel* count = engine::GlyphLabel::create("00", kGoldFont)) {
        const engine::Size button = item->getContentSize();
        const engine::Size label = count->getContentSize();
        count->setPosition(button.width - label.width, label.height);
        item->addChild(count, 1, kCountLabelTag);
    }
    return item;
}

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
    if (!item) return;
    if (auto* label = dynamic_cast<engine::GlyphLabel*>(item->getChildByTag(kCountLabelTag)))
        label->setString(std::to_string(m_pProfile->getToolCountById(toolId)));
}

void KORSceneGame::updateAllToolCnt() {
    for (int toolId = 0; toolId < 4; ++toolId) updateToolCnt(getToolButton(toolId), toolId);
}

void KORSceneGame::updateToolAndGold() {
    if (m_pGoldLabel) m_pGoldLabel->setString(std::to_string(m_pProfile->getGoldCount()));
    updateAllToolCnt();
}

void KORSceneGame::fullBullet() {
    if (m_pPlayer) m_pPlayer->fullBullet();
}

void KORSceneGame::smallHealCallback(engine::MenuItem* sender) {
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
    KOREnemyManager::getInstance()->freezeEnemies(m_fOx + 800, 3.0f);
}

void KORSceneGame::bombCallback(engine::MenuItem* sender) {
    if (!canUseControls() || !useTool(sender, 3)) return;
    removeFingerAtBomb();
    ZDAudio::playEffectToolBomb();
    rebornBomb(0);
}

void KORSceneGame::rebornBomb(float delay) {
    for (int i = 0; i < 5; ++i) {
        const engine::Vec2 start(m_fOx, m_fOy + 320);
        const engine::Vec2 target(m_fOx + static_cast<float>((800 * i + 1600) / 6), m_fOy + 120);
        if (KORBomb* bomb = KORBomb::create(1 + 0.2f * i, start, target, delay)) m_pActionLayer->addChild(bomb, 990);
    }
}

void KORSceneGame::useBomb(engine::Vec2 point) { KOREnemyManager::getInstance()->bombEnemies(m_fOx + 800, point.x, 150); }

void KORSceneGame::addFingerAtBomb() {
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
    picture->setPosition(m_fOx + 400, m_fOy + 240);
    picture->setScale(0.2f);
    m_pActionLayer->addChild(picture, 999);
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
    if (m_pGoldLabel) m_pGoldLabel->setString("0");
    ZDAudio::playEffectWin();
    showEndPicture("shengli.png", true);
}

void KORSceneGame::showPassAfter() {
    if (ZDFgLayer* upgrade = upgradeGiftOverlay()) addChild(upgrade, kOverlayTag, kOverlayTag);
    else passChapter();
}

void KORSceneGame::gamePassFls() { passChapter(); }

void KORSceneGame::passChapter() {
    m_bIsOver = true;
    m_bDecided = true;
    m_bWon = true;
    UMengStatist::endChapter(m_iChapter);
    m_pProfile->setCurChapterLvl(static_cast<int8_t>(std::min(m_iChapter + 1, kMaxChapter)));
    hiddenBottomBoard();
    showPassBoard(true);
    if (m_pGoldLabel) m_pGoldLabel->setString("0");
    scheduleOnce([this](float) { runPassFls(true); }, kPassKey, 1.5f);
    scheduleOnce([this](float) { passChapterCB(); }, kPassEndKey, 9.5f);
}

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
    while (engine::Node* overlay = getChildByTag(kOverlayTag)) removeChild(overlay);
    if (engine::Node* pause = getChildByTag(kPauseTag)) removeChild(pause);
    if (ZDFgLayer* reborn = rebornOverlay()) addChild(reborn, kOverlayTag, kOverlayTag);
    pauseAllSchedule();
}

void KORSceneGame::rebornPlayer(bool bombs) {
    m_pPlayer->runRebornFls();
    updateCurHealBar();
    resumeAllSchedule();
    showBottomBoard();
    m_pPlayer->setIsDead(false);
    if (!bombs) return;
    for (float delay : {0.0f, 0.5f, 1.0f}) rebornBomb(delay);
}

void KORSceneGame::restartGame() {
    rebornPlayer(false);
    m_fElapsed = 0;
    clearAllEnemyList();
    initEnemyQueue();
}

void KORSceneGame::clearAllEnemyList() { KOREnemyManager::getInstance()->clearAllEnemyList(); }

void KORSceneGame::hiddenPassBoard() {
    for (engine::Sprite* board : m_passBoards) {
        if (!board) continue;
        board->stopAllActions();
        board->setVisible(false);
        board->setOpacity(255);
    }
}

void KORSceneGame::showPassBoard(bool win) {
    // The floor strips stand in a column above the screen's bottom on the way up (it scrolls down
    // by one strip), and below its top on the way down (it scrolls up by a whole screen).
    for (int i = kStrip1; i <= kStrip4; ++i) {
        engine::Sprite* strip = m_passBoards[i];
        if (!strip) continue;
        const engine::Size size = strip->getContentSize();
        const float step = (i - kStrip1 + 0.5f) * size.height;
        strip->setPosition(m_fOx + 800 - size.width * 0.5f, win ? m_fOy + step : m_fOy + 480 - step);
    }
    for (engine::Node* caption : {static_cast<engine::Node*>(m_pLevelLabel), static_cast<engine::Node*>(m_pPassCountLabel),
                                  static_cast<engine::Node*>(m_pTipImage)})
        if (caption) caption->setVisible(false);
    if (m_pShield) m_pShield->setVisible(false);
    removeFingerAtBomb();
    for (engine::Sprite* board : m_passBoards) {
        if (!board) continue;
        board->setVisible(true);
        board->setOpacity(0);
    }
}

void KORSceneGame::runPassFls(bool win) {
    auto scroll = [win](engine::Sprite* strip) -> engine::FiniteAction* {
        const float distance = win ? -strip->getContentSize().height : 480.0f;
        return engine::Move::by(3.0f, {0, distance});
    };
    for (int i : {kTopPanel, kBottomPanel})
        if (engine::Sprite* panel = m_passBoards[i])
            panel->runAction(engine::Sequence::create({fadeStep(true), engine::Delay::create(5.0f), fadeStep(false)}));
    for (int i : {kStrip1, kStrip2, kStrip4})
        if (engine::Sprite* strip = m_passBoards[i])
            strip->runAction(engine::Sequence::create({fadeStep(true), engine::Delay::create(1.0f), scroll(strip),
                                                       engine::Delay::create(1.0f), fadeStep(false)}));
    if (engine::Sprite* strip = m_passBoards[kStrip3]) {
        strip->runAction(engine::Sequence::create({fadeStep(true), engine::Delay::create(1.0f),
                                                   engine::CallFunc::create([this] {
                                                       if (!m_bIsOver) clearAllEnemyList();
                                                   }),
                                                   scroll(strip), engine::CallFunc::create([this] { showBottomBoard(); }),
                                                   engine::Delay::create(1.0f), fadeStep(false),
                                                   engine::CallFunc::create([this] { runPassFlsCB(); })}));
    }
    if (engine::Sprite* door = m_passBoards[kDoor]) {
        std::vector<engine::FiniteAction*> steps{fadeStep(true)};
        engine::Flipbook* closing = ZDFlashManager::getInstance()->requestAction(ZDFlashManager::kFlashDoor, 0, false);
        if (closing) steps.push_back(closing);
        steps.push_back(engine::CallFunc::create([] { ZDAudio::playEffectDoorClose(); }));
        steps.push_back(engine::Hide::create());
        steps.push_back(engine::Delay::create(3.8f));
        steps.push_back(engine::Show::create());
        if (closing) steps.push_back(closing->reverse());
        steps.push_back(fadeStep(false));
        door->runAction(engine::Sequence::create(steps));
    }
}

void KORSceneGame::runPassFlsCB() {
    hiddenPassBoard();
    if (KORSceneGame* next = KORSceneGame::create()) engine::Stage::instance().replaceScene(next);
}
