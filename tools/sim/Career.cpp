#include "Career.h"

#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "FloorRow.h"
#include "Pilot.h"
#include "Shopping.h"
#include "SimMenus.h"
#include "autoplay/AutoplayMenuTaps.h"
#include "battle/KORSceneGame.h"
#include "common/KORSceneBase.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/core/Stage.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/WallClock.h"
#include "engine/render/Image.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureStore.h"
#include "menus/KORSceneEquip.h"
#include "menus/KORSceneUpdate.h"
#include "profile/ZDEncrypt.h"
#include "data/KORXMLReader.h"
#include "shell/AppDelegate.h"
#include "shell/ZDDictionary.h"
#include "shell/UMengStatist.h"
#include "shell/ZDLoadingScene.h"

namespace sim {
namespace {

constexpr float kFrame = 1.0f / 60;
// After a floor is decided, the last coins are still flying to the counter (death animation,
// then 2.6 s of flight); the attempt's gold is counted once they are in.
constexpr double kCoinsInSeconds = 4.0;
constexpr int64_t kSecondsBetweenCareers = 86400;
// Any skill id: asking for one reads the skill table.
constexpr int kAnySkill = 1101;

double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

long residentKb() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1) break;
    std::fclose(status);
    return kb;
}

int chapterOf(const std::string& text) {
    const size_t at = text.find(",ch");
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + 3);
}

// One floor attempt of a career. Outside the career's class: clang cannot default-construct a
// nested struct with member initializers inside its enclosing class.
struct Attempt {
    int floor = 0;
    int64_t startFrame = 0;
    int64_t goldBefore = 0;
    std::optional<bool> won;
    int64_t decidedFrame = 0;
    bool counted = false;
    bool abandoned = false;  // left through the pause overlay to shop: not a floor attempt
    FloorRow row;
};

class CareerRun {
public:
    CareerRun(const CareerPlan& plan, const SimSettings& settings, std::FILE* csv)
        : m_plan(plan), m_settings(settings), m_csv(csv) {}

    bool run(CareerStats& stats) {
        const double cpuStart = processCpuSeconds();
        if (!setUp()) return false;
        while (!m_finished) step();
        flushPending();
        stats.gameSeconds = m_frames * static_cast<double>(kFrame);
        stats.cpuSeconds = processCpuSeconds() - cpuStart;
        stats.attempts = m_attempts;
        stats.floorsWon = m_floorsWon;
        stats.highestFloor = m_highestFloor;
        stats.ending = m_ending;
        stats.rssAfterFirstKb = m_rssAfterFirstKb;
        stats.rssEndKb = residentKb();
        tearDown();
        return true;
    }

private:
    double seconds(int64_t frames) const { return frames * static_cast<double>(kFrame); }
    double now() const { return seconds(m_frames); }

    bool setUp() {
        // The profile is written (and synced) at every coin; in memory that costs nothing, on a
        // disk it would be most of a career's time.
        std::string pattern = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/quillmoor-career-XXXXXX");
        std::vector<char> folder(pattern.begin(), pattern.end());
        folder.push_back('\0');
        if (!mkdtemp(folder.data())) return false;
        m_writable = std::string(folder.data()) + "/";
        engine::Files& files = engine::Files::instance();
        files.setSearchPaths({m_settings.assetDir});
        files.setWritableFolder(m_writable);
        // A career's log would be hundreds of megabytes of hit lines; only what goes wrong matters.
        engine::log::setEcho(false);

        auto audio = std::make_unique<engine::RecordingAudioEngine>();
        m_audio = audio.get();
        engine::AudioEngine::install(std::move(audio));

        engine::Stage& stage = engine::Stage::instance();
        stage.setRenderer(m_settings.draw ? &m_renderer : nullptr);
        stage.setWindowSize({static_cast<float>(m_settings.width), static_cast<float>(m_settings.height)});

        // Every career starts on its own day with its own draws.
        engine::WallClock::pin(m_settings.clockStart + m_plan.seed * kSecondsBetweenCareers);
        srand48(m_plan.seed);
        ZDLoadingScene::setLaunchSeed(m_plan.seed);
        ZDLoadingScene::setNextSceneMaker([] { return static_cast<engine::Scene*>(KORSceneGame::create()); });

        UMengStatist::setHostHandler([this](int kind, const std::string& text) { onStatistics(kind, text); });

        m_menuPlan.buysUpgrades = m_plan.buysUpgrades;
        m_menuPlan.buysShields = m_plan.skill.usesShield;
        setMenuPlan(&m_menuPlan);
        m_pilot = makePilot(m_plan.skill, m_plan.revives);
        m_app = createGameApplication();
        return m_app && m_app->applicationDidFinishLaunching();
    }

    void tearDown() {
        engine::Stage& stage = engine::Stage::instance();
        stage.reset();
        m_pilot.reset();
        setMenuPlan(nullptr);
        m_app.reset();
        UMengStatist::setHostHandler({});
        engine::AudioEngine::install(nullptr);
        engine::TextureStore::shared().removeAll();
        std::error_code ignored;
        std::filesystem::remove_all(m_writable, ignored);
    }

    void step() {
        // Frames do not wait for the clock, so a background decode must be in before the frame
        // that would deliver it, or the career would depend on the machine's speed.
        engine::TextureStore::shared().waitForWorker();
        m_pilot->beforeFrame(kFrame);
        engine::Stage::instance().mainLoopStep(kFrame);
        engine::WallClock::advanceBy(kFrame);
        m_audio->clearCalls();
        ++m_frames;
        afterFrame();
    }

    void onStatistics(int kind, const std::string& text) {
        if (kind == UMENG_TOOL) {
            if (m_attempt) ++m_attempt->row.toolsUsed;
            return;
        }
        if (kind != UMENG_CHAPTER || text.size() < 2) return;
        const int floorIndex = chapterOf(text);
        switch (text[0]) {
        case 'S': beginAttempt(floorIndex); break;
        case 'E':
            // Sent when a floor is passed and again when the scene leaves the screen; while it
            // leaves, the stage has no running scene.
            if (engine::Stage::instance().getRunningScene() && isOpen()) decide(true);
            break;
        case 'F':
            if (isOpen()) decide(false);
            break;
        default: break;
        }
    }

    // An attempt on screen whose floor is not decided yet.
    bool isOpen() const { return m_attempt && !m_attempt->won && !m_attempt->abandoned; }

    void beginAttempt(int floorIndex) {
        ZDEncrypt* profile = ZDEncrypt::getInstance();
        // A pack that hands out equipment restarts the floor in a new scene: the same attempt.
        const bool restart = isOpen() && m_attempt->floor == floorIndex + 1;
        // A win runs straight into the next floor; a player with the gold for its next step and
        // the stamina to start again at once leaves that battle for the hub to shop, and starts
        // the floor again from there. Short of stamina it climbs on rather than wait, and shops
        // when a loss brings it to the hub; one that shops after every floor leaves and waits.
        // From the floor its gear freezes at, it buys nothing more.
        if (m_plan.freezeGearAt > 0 && floorIndex + 1 >= m_plan.freezeGearAt) m_menuPlan.buysUpgrades = false;
        const std::optional<Purchase> step = cheapestStep(m_plan.skill.usesShield);
        const bool shopsNow = m_plan.shop == ShopRule::EveryFloor || autoplay::canStartFloor();
        const bool leaves = m_menuPlan.buysUpgrades && shopsNow && step &&
                            step->price <= profile->getGoldCount();
        const double waited = restart ? m_attempt->row.staminaWaitSeconds : seconds(m_waitFrames);
        if (!restart && !leaves) m_waitFrames = 0;
        const int64_t goldBefore = restart ? m_attempt->goldBefore : profile->getGoldCount();
        const int64_t startFrame = restart ? m_attempt->startFrame : m_frames;
        m_attempt.emplace();
        m_attempt->floor = floorIndex + 1;
        m_attempt->startFrame = startFrame;
        m_attempt->goldBefore = goldBefore;
        m_attempt->abandoned = leaves;
        m_menuPlan.leaveBattle = leaves;
        FloorRow& row = m_attempt->row;
        row.staminaWaitSeconds = waited;
        row.career = m_plan.index;
        row.skill = m_plan.skill.name;
        row.upgrades = m_plan.buysUpgrades;
        row.revives = static_cast<int>(m_plan.revives);
        row.shopsEveryFloor = m_plan.shop == ShopRule::EveryFloor;
        row.freezeGearAt = m_plan.freezeGearAt;
        row.seed = m_plan.seed;
        row.floor = m_attempt->floor;
        row.goldBefore = goldBefore;
        row.character = profile->getCurCharacter();
        row.characterLevel = profile->getCharLVLById(row.character);
        row.weapon = profile->getCurWeapon();
        row.weaponLevel = profile->getWeaponLVLById(row.weapon);
        row.shield = profile->getCurShield();
        row.shieldLevel = profile->getSheildLVLById(row.shield);
        m_pilot->beginFloor();
    }

    void decide(bool won) {
        m_menuPlan.leaveBattle = false;
        m_attempt->won = won;
        m_attempt->decidedFrame = m_frames;
        FloorRow& row = m_attempt->row;
        row.won = won;
        row.battleSeconds = seconds(m_frames - m_attempt->startFrame);
        const PilotReport report = m_pilot->report();
        row.lifeLeft = won ? report.lifePercent : 0;
        row.deaths = report.deaths;
        row.revivesUsed = report.revives;
        row.taps = report.taps;
        row.shieldRaises = report.shieldRaises;
    }

    void afterFrame() {
        watchMenus();
        if (m_attempt && m_attempt->won && !m_attempt->counted &&
            now() - seconds(m_attempt->decidedFrame) >= kCoinsInSeconds) {
            finishAttempt();
            if (m_finished) return;
        }
        if (isOpen() && now() - seconds(m_attempt->startFrame) > m_plan.maxAttemptSeconds) {
            // A floor nobody can decide (a monster that never comes close, a player who cannot
            // hurt it) is a loss for the player, who gives it up through the pause overlay and
            // plays it again from the hub.
            decide(false);
            m_menuPlan.leaveBattle = true;
        }
        if (now() > m_plan.maxHours * 3600 && (!m_attempt || m_attempt->counted || m_attempt->abandoned)) {
            m_ending = "time";
            m_finished = true;
        }
    }

    // Between floors the menu rules play; the career only watches: the gold the upgrade scene
    // takes, the time the hub waits for stamina, and the hub reached after leaving a battle.
    void watchMenus() {
        engine::Scene* scene = engine::Stage::instance().getRunningScene();
        ZDEncrypt* profile = ZDEncrypt::getInstance();
        const int64_t gold = profile->getGoldCount();
        if (dynamic_cast<KORSceneUpdate*>(scene) && gold < m_lastGold) m_spent += m_lastGold - gold;
        m_lastGold = gold;
        if (!dynamic_cast<KORSceneBase*>(scene)) return;
        m_menuPlan.leaveBattle = false;
        if (m_attempt && m_attempt->abandoned) m_attempt.reset();
        if (dynamic_cast<KORSceneEquip*>(scene) && !autoplay::canStartFloor())
            ++m_waitFrames;
    }

    void finishAttempt() {
        ZDEncrypt* profile = ZDEncrypt::getInstance();
        m_attempt->counted = true;
        FloorRow& row = m_attempt->row;
        row.attempt = ++m_attempts;
        row.goldEarned = profile->getGoldCount() - m_attempt->goldBefore;
        row.careerSeconds = now();
        row.frames = m_frames - m_attempt->startFrame;
        // All shopping before this attempt is done; its own row waits for what the hub spends
        // after it.
        flushPending();
        m_pending = row;
        m_hasPending = true;
        if (m_attempts == 1) m_rssAfterFirstKb = residentKb();

        if (row.won) {
            ++m_floorsWon;
            m_highestFloor = std::max(m_highestFloor, row.floor);
            if (row.floor >= m_plan.lastFloor) {
                m_ending = "top";
                m_finished = true;
            }
        } else if (++m_losses[row.floor] >= m_plan.stuckAfter) {
            m_ending = "stuck " + std::to_string(row.floor);
            m_finished = true;
        }
    }

    void flushPending() {
        if (!m_hasPending) return;
        m_pending.spent = m_spent;
        m_pending.nextPrice = cheapestNextStep(m_plan.skill.usesShield);
        writeFloorRow(m_csv, m_pending);
        m_hasPending = false;
        m_spent = 0;
    }

    CareerPlan m_plan;
    SimSettings m_settings;
    std::FILE* m_csv;
    std::string m_writable;
    engine::NullRenderer m_renderer;
    engine::RecordingAudioEngine* m_audio = nullptr;
    std::unique_ptr<engine::Application> m_app;
    std::unique_ptr<Pilot> m_pilot;
    int64_t m_frames = 0;
    std::optional<Attempt> m_attempt;
    // The last counted attempt, waiting for the hub's shopping after it.
    FloorRow m_pending;
    bool m_hasPending = false;
    MenuPlan m_menuPlan;
    int64_t m_spent = 0, m_lastGold = 0;
    int64_t m_waitFrames = 0;
    std::map<int, int> m_losses;
    int m_attempts = 0, m_floorsWon = 0, m_highestFloor = 0;
    long m_rssAfterFirstKb = 0;
    bool m_finished = false;
    std::string m_ending;
};

}  // namespace

bool warmUp(const SimSettings& settings, int threads) {
    engine::Files::instance().setSearchPaths({settings.assetDir});
    engine::log::setEcho(false);
    KORXMLReader* tables = KORXMLReader::getInstance();
    const bool read = tables->getCharacterData(1, 1) && tables->getWeaponData(1, 1) && tables->getSheildData(1, 1) &&
                      tables->getEnemyData(1, 1) && tables->getChapterData(1);
    tables->getSkillData(kAnySkill, 0);
    ZDDictionary::getInstance();
    // Every picture decoded once, and held so that a scene change never drops and decodes it again.
    std::vector<std::string> pictures;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(settings.assetDir, error))
        if (entry.is_regular_file() && entry.path().extension() == ".png")
            pictures.push_back(std::filesystem::relative(entry.path(), settings.assetDir).string());
    std::sort(pictures.begin(), pictures.end());
    // The careers wait for the warm-up, so the pictures decode on all of the run's cores at once;
    // the textures are made here, on the main thread.
    struct Picture {
        std::string key;
        engine::Image image;
        bool decoded = false;
    };
    std::vector<Picture> decoded(pictures.size());
    std::atomic<size_t> next{0};
    auto decodeSome = [&] {
        for (size_t i = next++; i < pictures.size(); i = next++) {
            Picture& picture = decoded[i];
            picture.key = engine::Files::instance().fullPathFor(pictures[i]);
            std::vector<uint8_t> bytes;
            picture.decoded = engine::Files::instance().readBytes(picture.key, bytes) &&
                              engine::image::decode(bytes, picture.image, pictures[i]);
        }
    };
    std::vector<std::thread> decoders;
    const size_t decoderCount = std::min(pictures.size(), static_cast<size_t>(std::max(threads, 1)));
    for (size_t t = 1; t < decoderCount; ++t) decoders.emplace_back(decodeSome);
    decodeSome();
    for (std::thread& decoder : decoders) decoder.join();
    for (Picture& picture : decoded) {
        // One that will not decode is left to the scene that asks for it, which says so.
        engine::Texture* texture = picture.decoded ? engine::Texture::createWithImage(std::move(picture.image)) : nullptr;
        if (!texture) continue;
        engine::TextureStore::shared().add(picture.key, texture);
        texture->retain();
    }
    return read && !error;
}

bool runCareer(const CareerPlan& plan, const SimSettings& settings, std::FILE* csv, CareerStats& stats) {
    CareerRun run(plan, settings, csv);
    return run.run(stats);
}

}  // namespace sim
