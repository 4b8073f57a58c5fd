#include "Pilot.h"

#include <climits>
#include <cmath>

#include "autoplay/Autoplay.h"
#include "battle/KORPlayer.h"
#include "battle/KORSceneGame.h"
#include "battle/KORShieldButton.h"
#include "engine/core/Stage.h"

namespace sim {
namespace {

constexpr double kFramesPerSecond = 60;

AutoplaySkill autoplaySkillOf(const SkillLevel& skill, Revives revives) {
    AutoplaySkill s;
    s.framesBetweenShots = std::max(1, static_cast<int>(std::lround(kFramesPerSecond / skill.tapsPerSecond)));
    s.reactionFrames = std::max(1, static_cast<int>(std::lround(skill.reactionSeconds * kFramesPerSecond)));
    s.usesShield = skill.usesShield;
    s.usesTools = skill.usesTools;
    s.revivesPerFloor = revives == Revives::Always ? INT_MAX : revives == Revives::Once ? 1 : 0;
    return s;
}

// The built-in player's rules, played at a skill level, in the battle and (with the sim's own
// menu rules first) between floors.
class AutoplayPilot final : public Pilot {
public:
    AutoplayPilot(const SkillLevel& skill, Revives revives) : m_skill(autoplaySkillOf(skill, revives)) { freshHands(); }

    void beginFloor() override {
        // Called while the stage steps a frame; the hands change before the next one, so no
        // finger of the last floor stays down.
        m_newFloor = true;
        m_report = {};
        m_wasAttacking = m_wasCooling = m_wasDead = false;
    }

    void beforeFrame(float) override {
        ++m_frame;
        if (m_newFloor) {
            m_newFloor = false;
            m_autoplay->liftFingers();
            freshHands();
        }
        if (auto* battle = dynamic_cast<KORSceneGame*>(engine::Stage::instance().getRunningScene())) watch(*battle);
        // Also after the floor is decided: the pass may wait on an offer that only a touch closes.
        m_autoplay->step(m_frame);
    }

    PilotReport report() const override {
        PilotReport report = m_report;
        auto* battle = dynamic_cast<KORSceneGame*>(engine::Stage::instance().getRunningScene());
        if (KORPlayer* player = battle ? battle->getPlayer() : nullptr) {
            const int life = player->getLife();
            report.lifePercent = life > 0 ? std::max(0, player->getLeftLife()) * 100 / life : 0;
        }
        return report;
    }

private:
    void freshHands() {
        m_autoplay = std::make_unique<Autoplay>();
        m_autoplay->setSkill(m_skill);
    }

    // Counts what the hands did from what the screen shows: a press starts an attack, a shield
    // tap starts the button's recharge, a fall and a stand-up again are a death and a revive.
    void watch(KORSceneGame& battle) {
        if (KORPlayer* player = battle.getPlayer()) {
            const bool attacking = player->getIsAttacking();
            if (attacking && !m_wasAttacking) ++m_report.taps;
            m_wasAttacking = attacking;
            const bool dead = player->getIsDead();
            if (dead && !m_wasDead) ++m_report.deaths;
            if (!dead && m_wasDead && !battle.isDecided()) ++m_report.revives;
            m_wasDead = dead;
        }
        if (KORShieldButton* shield = battle.getShieldButton()) {
            const bool cooling = shield->isCooling();
            if (cooling && !m_wasCooling) ++m_report.shieldRaises;
            m_wasCooling = cooling;
        }
    }

    AutoplaySkill m_skill;
    std::unique_ptr<Autoplay> m_autoplay;
    PilotReport m_report;
    long m_frame = 0;
    bool m_newFloor = false;
    bool m_wasAttacking = false, m_wasCooling = false, m_wasDead = false;
};

}  // namespace

std::unique_ptr<Pilot> makePilot(const SkillLevel& skill, Revives revives) {
    return std::make_unique<AutoplayPilot>(skill, revives);
}

}  // namespace sim
