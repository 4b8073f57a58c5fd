#include "Career.h"

#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "FloorRow.h"
#include "Pilot.h"
#include "Shopping.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/core/Stage.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/WallClock.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/TextureStore.h"
#include "profile/ZDEncrypt.h"
#include "shell/AppDelegate.h"
#include "shell/UMengStatist.h"
#include "shell/ZDLoadingScene.h"
#include "battle/KORSceneGame.h"

namespace sim {
namespace {

constexpr float kFrame = 1.0f / 60;
// After a floor is decided, the last coins are still flying to the counter (death animation,
// then 2.6 s of flight); the attempt's gold is counted once they are in.
constexpr double kCoinsInSeconds = 4.0;
// A loss leaves the battle for the equipment scene after 9.5 s; a win starts the next floor's
// battle itself after 10.5 s. Past this, no battle on screen means the career starts one.
constexpr double kNextBattleSeconds = 12.0;
constexpr int64_t kSecondsBetweenCareers = 86400;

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

class CareerRun {
public:
    CareerRun(const CareerPlan& plan, const SimSettings& settings, std::FILE* csv)
        : m_plan(plan), m_settings(settings), m_csv(csv) {}

    bool run(CareerStats& stats) {
        const double cpuStart = processCpuSeconds();
        if (!setUp()) return false;
        while (!m_finished) step();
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
    struct Attempt {
        int floor = 0;
        int64_t startFrame = 0;
        int64_t goldBefore = 0;
        std::optional<bool> won;
        int64_t decidedFrame = 0;
        bool counted = false;
        FloorRow row;
    };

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

        m_pilot = makePilot(m_plan.skill, m_plan.revives);
        m_app = createGameApplication();
        return m_app && m_app->applicationDidFinishLaunching();
    }

    void tearDown() {
        engine::Stage& stage = engine::Stage::instance();
        stage.reset();
        m_pilot.reset();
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
            if (engine::Stage::instance().getRunningScene() && m_attempt && !m_attempt->won) decide(true);
            break;
        case 'F':
            if (m_attempt && !m_attempt->won) decide(false);
            break;
        default: break;
        }
    }

    void beginAttempt(int floorIndex) {
        ZDEncrypt* profile = ZDEncrypt::getInstance();
        // A pack that hands out equipment restarts the floor in a new scene: the same attempt.
        const bool restart = m_attempt && !m_attempt->won && m_attempt->floor == floorIndex + 1;
        const int64_t goldBefore = restart ? m_attempt->goldBefore : profile->getGoldCount();
        const int64_t startFrame = restart ? m_attempt->startFrame : m_frames;
        m_attempt.emplace();
        m_attempt->floor = floorIndex + 1;
        m_attempt->startFrame = startFrame;
        m_attempt->goldBefore = goldBefore;
        FloorRow& row = m_attempt->row;
        row.career = m_plan.index;
        row.skill = m_plan.skill.name;
        row.upgrades = m_plan.buysUpgrades;
        row.revives = m_plan.revives;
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
        if (m_attempt && m_attempt->won && !m_attempt->counted &&
            now() - seconds(m_attempt->decidedFrame) >= kCoinsInSeconds) {
            finishAttempt();
            if (m_finished) return;
        }
        if (m_attempt && !m_attempt->won && now() - seconds(m_attempt->startFrame) > m_plan.maxAttemptSeconds) {
            // A floor nobody can decide (a monster that never comes close, a player who cannot
            // hurt it) is a loss for the player; the career plays it again from the start.
            decide(false);
            m_timedOut = true;
        }
        if (now() > m_plan.maxHours * 3600 && (!m_attempt || m_attempt->counted)) {
            m_ending = "time";
            m_finished = true;
            return;
        }
        // Between floors the career plays no menus: a loss's hub (or a start that waits on the
        // title) is left for the next battle.
        const bool waited = m_attempt ? m_attempt->counted && now() - seconds(m_attempt->decidedFrame) > kNextBattleSeconds
                                      : now() > kNextBattleSeconds;
        if (waited && !dynamic_cast<KORSceneGame*>(engine::Stage::instance().getRunningScene())) startNextBattle();
        if (m_timedOut && m_attempt && m_attempt->counted) {
            m_timedOut = false;
            startNextBattle();
        }
    }

    void finishAttempt() {
        ZDEncrypt* profile = ZDEncrypt::getInstance();
        m_attempt->counted = true;
        FloorRow& row = m_attempt->row;
        row.attempt = ++m_attempts;
        row.goldEarned = profile->getGoldCount() - m_attempt->goldBefore;
        if (m_plan.buysUpgrades) {
            const ShoppingResult bought = spendGold();
            row.spent = bought.spent;
            row.nextPrice = bought.cheapestNext;
        } else {
            row.nextPrice = cheapestNextStep();
        }
        row.careerSeconds = now();
        row.frames = m_frames - m_attempt->startFrame;
        writeFloorRow(m_csv, row);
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

    void startNextBattle() {
        engine::Stage& stage = engine::Stage::instance();
        if (engine::Scene* battle = KORSceneGame::create()) stage.replaceScene(battle);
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
    std::map<int, int> m_losses;
    int m_attempts = 0, m_floorsWon = 0, m_highestFloor = 0;
    long m_rssAfterFirstKb = 0;
    bool m_timedOut = false;
    bool m_finished = false;
    std::string m_ending;
};

}  // namespace

bool runCareer(const CareerPlan& plan, const SimSettings& settings, std::FILE* csv, CareerStats& stats) {
    CareerRun run(plan, settings, csv);
    return run.run(stats);
}

}  // namespace sim
