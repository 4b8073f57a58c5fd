/*
 * Builds a small battle for tests and resets the shared state around it. startBattle() creates the
 * scene, whose init() places the player, then the shield, then the monsters, and schedules
 * gameSchedule() to run the battle step until the floor is won. The fight's calls on its view are
 * recorded in `calls`. Managers, profile and table reader are singletons, so the BattleTest
 * constructor and destructor discard them to keep one test's state out of the next.
 */
#include "BattleFixture.h"

#include <filesystem>
#include <fstream>

#include "battle/KORBulletManager.h"
#include "battle/KOREnemy.h"
#include "battle/KOREnemyManager.h"
#include "battle/KORPlayer.h"
#include "battle/KORShield.h"
#include "data/KORXMLReader.h"
#include "engine/platform/Files.h"
#include "engine/render/FrameCatalog.h"
#include "profile/ZDEncrypt.h"
#include "shell/ZDFlashManager.h"

// Centres the 800 by 480 design area: a visible width of 960 gives 80, and a width below 800 gives
// a negative offset.
double playOx() { return (engine::Stage::instance().getVisibleSize().width - 800.0) * 0.5; }
double playOy() { return (engine::Stage::instance().getVisibleSize().height - 480.0) * 0.5; }

BattleFixtureScene* BattleFixtureScene::create(bool withMonsters) {
    return engine::makeAutoreleased<BattleFixtureScene>(withMonsters);
}

bool BattleFixtureScene::init(bool withMonsters) {
    if (!engine::Scene::init()) return false;
    const double ox = playOx(), oy = playOy();
    actionLayer = engine::Layer::create();
    addChild(actionLayer, 2, 2);

    ZDEncrypt* profile = ZDEncrypt::getInstance();
    player = KORPlayer::create(profile->getCurCharacter(), profile->getCurWeapon());
    if (!player) return false;
    actionLayer->addChild(player);
    const engine::Size body = player->getContentSize();
    // Adding half the content size puts the corner of a centre-anchored body at (ox, oy + 120).
    // The shield below is placed the same way.
    player->setPosition(static_cast<float>(ox + body.width * 0.5), static_cast<float>(oy + 120 + body.height * 0.5));
    player->initWeapon();
    player->initDeadFls();

    shield = KORShield::createWithSpriteFrameName("fhz001.png");
    if (!shield) return false;
    actionLayer->addChild(shield, 28);
    const engine::Size wall = shield->getContentSize();
    shield->setPosition(static_cast<float>(ox + 152 + wall.width * 0.5), static_cast<float>(oy + 110 + wall.height * 0.5));

    if (!withMonsters) {
        // No floor: no battle step either, or the empty floor would count as won at once.
        KOREnemyManager::getInstance()->deleteEnemy();
        return true;
    }
    // Comes last because placing the monsters needs the layer, the player and the shield.
    initEnemyQueue();
    schedule([this](float dt) { gameSchedule(dt); }, "game_schedule");
    return true;
}

void BattleFixtureScene::initEnemyQueue() {
    KOREnemyManager* spawner = KOREnemyManager::getInstance();
    spawner->initEnemy();
    spawner->placeEnemies(actionLayer, player, shield);
}

void BattleFixtureScene::gameSchedule(float) {
    // Counts on after a win, while isOver stops further battle steps. A win on the first step sets
    // wonAtFrame to 1; until a win it stays -1.
    ++frames;
    if (isOver) return;
    if (KOREnemyManager::getInstance()->battleStep(player)) {
        isOver = true;
        wonAtFrame = frames;
    }
}

void BattleFixtureScene::pauseAllSchedule() {
    ++calls.pause;
    KOREnemyManager::getInstance()->pauseAllSchedule();
    KORBulletManager::getInstance()->pauseAllSchedule();
    player->setIsPaused(true);
    unschedule("game_schedule");
}

void BattleFixtureScene::resumeAllSchedule() {
    ++calls.resume;
    KOREnemyManager::getInstance()->resumeAllSchedule();
    KORBulletManager::getInstance()->resumeAllSchedule();
    player->setIsPaused(false);
    // The check keeps a resume without a pause before it from scheduling the battle step twice.
    if (!isScheduled("game_schedule")) schedule([this](float dt) { gameSchedule(dt); }, "game_schedule");
}

void BattleFixtureScene::addBulletOffer(bool bulletOffer) {
    calls.offers.push_back(bulletOffer);
    engine::Node* overlay = engine::Node::create();
    addChild(overlay, 999, 999);
}

// --- The test base ---------------------------------------------------------------------------

BattleTest::BattleTest(qmtest::HarnessOptions options) : h(options) {
    // Dropping the old instance first makes initConfig() run on a new profile, not on one an
    // earlier test changed.
    ZDEncrypt::destroyInstance();
    ZDEncrypt::getInstance()->initConfig();
    for (const char* list : {"pic0.plist", "pic2.plist", "pic3.plist"}) engine::FrameCatalog::shared().addFramesFromList(list);
}

// The body runs before the member h is destroyed, so the managers go while the harness still
// exists.
BattleTest::~BattleTest() {
    KOREnemyManager::destoryInstance();
    KORBulletManager::destoryInstance();
    ZDFlashManager::destoryInstance();
    ZDEncrypt::destroyInstance();
    if (!m_tableFolder.empty()) {
        std::filesystem::remove_all(m_tableFolder);
        KORXMLReader::destoryInstance();  // the next test reads the shipped tables again
    }
}

BattleFixtureScene* BattleTest::startBattle(bool withMonsters) {
    BattleFixtureScene* scene = BattleFixtureScene::create(withMonsters);
    if (scene) h.runScene(scene);
    return scene;
}

void BattleTest::overrideTable(const std::string& file, const std::string& xml) {
    // The first override creates the folder and puts it in front of the search paths; later ones
    // reuse it. Tables that are not overridden are still found in the folders behind it.
    if (m_tableFolder.empty()) {
        m_tableFolder = h.writableFolder() + "tables/";
        std::filesystem::create_directories(m_tableFolder + "xml");
        std::vector<std::string> paths = engine::Files::instance().searchPaths();
        paths.insert(paths.begin(), m_tableFolder);
        engine::Files::instance().setSearchPaths(paths);
    }
    std::string bytes = xml;
    // Running the decoder over plain text scrambles it, which relies on the decoding being its own
    // inverse: the reader's pass then restores the XML.
    KORXMLReader::xmlDecode(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size());
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // can be read.
    std::ofstream(m_tableFolder + "xml/" + file, std::ios::binary) << bytes;
    // The reader keeps every table it parsed: forget them so the next request reads this one.
    KORXMLReader::destoryInstance();
}

void BattleTest::overrideFirstFloor(const std::string& groups, int waveNo) {
    // Gate ids start at 9001 for chapter level 0, so level 4 gives 9005. The profile's level must
    // be set before this call, or the table describes another floor.
    const int id = 9001 + ZDEncrypt::getInstance()->getCurChapterLvl();
    overrideTable("gate.xml", "<gates><gate id=\"" + std::to_string(id) + "\" wave=\"1\"><w no=\"" + std::to_string(waveNo) +
                                  "\" appear=\"0\" contin=\"0\">" + groups + "</w></gate></gates>");
}

std::vector<KOREnemy*> BattleTest::monsters() { return KOREnemyManager::getInstance()->getEnemyList(); }
