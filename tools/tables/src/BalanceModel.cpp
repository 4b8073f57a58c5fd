/*
 * Estimates how hard the floors are by simulating them from the game tables and writes the
 * findings as a Markdown report. spawn() turns a floor's waves into a list of monsters, which
 * floorDemand() sums up and playFloor() fights in steps of 1/60 s with the strength playerFor()
 * reads for a loadout. playCareer() plays the floors in order and carries equipment, levels and
 * gold from one to the next. balanceReport() compares four such careers. Chances enter as averages
 * or fixed patterns, so the same tables give the same report.
 */
#include "BalanceModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>

namespace tables {

namespace {

// What the pictures and the animation catalogue give each monster kind (index 0..14).
constexpr std::array<int, 15> kWalkFrames = {8, 5, 6, 7, 5, 5, 6, 8, 5, 6, 6, 5, 5, 6, 6};
constexpr std::array<int, 15> kAttackFrames = {3, 2, 5, 2, 5, 3, 3, 0, 3, 4, 3, 4, 3, 8, 0};
// In pictures of 0.2 s. A kind with 0 does not flinch when hit.
constexpr std::array<int, 15> kHurtFrames = {3, 3, 0, 0, 0, 3, 3, 0, 2, 0, 0, 0, 2, 0, 0};
// Pictures between the start of a type 2 attack and its shot; playFloor() treats -1 as 0.
constexpr std::array<int, 15> kProjectileDelay = {0, 1, 0, 0, 0, -1, 0, 0, 0, 0, 0, 2, 1, 0, 0};
constexpr double kMonsterWidth = 80;
constexpr double kPlayArea = 800;
constexpr double kDt = 1.0 / 60.0;
// Ends a fight that neither side can finish. outcomeText() spells out the 300 s, so change both
// together.
constexpr double kTimeLimit = 300;

// Joins two id ranges into one index: 90001 to 90004 give 0 to 3, and 91001 onwards continues at
// 4. playFloor() does the reverse to find a monster's table row.
int monsterIndex(int mid) { return mid < 91001 ? mid - 90001 : mid - 90997; }

// The share of damage that gets through: 1 at def 0, 0.75 at 232, 0.5 at 696.
double armourFactor(int def) { return 1.0 - double(def) / double(def + 696); }

// One monster during a fight. It waits until hold runs out, then walks from the right edge down to
// stopX and attacks from there. Type 1 hits when its attack ends, type 2 sends a projectile, and
// type 3 hits once and dies.
struct Mon {
    int index = 0, lane = 0, type = 1;
    bool boss = false, alive = true;
    double hold = 0, x = 0, stopX = 0, width = kMonsterWidth;
    double life = 0, att = 0, cd = 0, pace = 0, attackTimer = 0;
    // Seconds left of the running attack and of the flinch after a hit.
    double busy = 0, suffer = 0;
    int hitsPerAttack = 1, drop = 0, skillEffect = 0, skillParam = 0, triple = 0;
    // Set once the monster is counted in its lane's queue, so that kill() takes out just those
    // that were counted.
    bool queued = false;
};

struct Projectile {
    // landsAt is a moment on the fight's clock, not a countdown.
    double landsAt = 0, damage = 0;
};

struct Player {
    double life = 0, maxLife = 0;
    // All three are in thousandths: a harm of 250 raises damage by a quarter.
    double harm = 0, crit = 0, profit = 0;
    double att = 0, penetration = 0;
    int clip = 0, bullets = 0;
    double shie = 0, reco = 0;
};

// Loadout ids count from 0 and are added to the first table id of their kind; at() requires the
// resulting item to exist.
Player playerFor(const TableModel& t, const Loadout& l) {
    Player p;
    const TableItem& c = t.characters.at(12001 + l.character);
    const TableItem& w = t.weapons.at(10001 + l.weapon);
    const TableItem& s = t.shields.at(11001 + l.shield);
    p.maxLife = p.life = c.value(l.characterLevel, "life");
    p.harm = c.value(l.characterLevel, "harm");
    p.crit = c.value(l.characterLevel, "crit");
    p.profit = c.value(l.characterLevel, "profit");
    p.att = w.value(l.weaponLevel, "att");
    p.clip = p.bullets = w.value(l.weaponLevel, "clip");
    // The first skill slot with effect 2 sets the penetration, in percent, and the search ends
    // there, so a second one would not add to it.
    for (const char* slot : {"skill_1", "skill_2", "skill_3"}) {
        auto skill = t.skills.find(w.value(l.weaponLevel, slot));
        if (skill != t.skills.end() && skill->second.value(0, "effect") == 2) {
            p.penetration = skill->second.value(0, "param") / 100.0;
            break;
        }
    }
    p.shie = s.value(l.shieldLevel, "shie");
    p.reco = s.value(l.shieldLevel, "reco") / 1000.0;
    return p;
}

// The average damage of one shot. A critical hit counts double: crit 100 gives a chance of 0.2 and
// a factor of 1.2. Penetration is added to the armour factor instead of scaling it, so the sum may
// exceed 1.
double shotDamage(const Player& p, int def) {
    double critChance = std::min(1.0, (p.crit + 100) / 1000.0);
    return (1 + critChance) * (p.harm / 1000 + 1) * p.att * (armourFactor(def) + p.penetration) * 0.995;
}

// The spawner's placement of one floor, monster by monster.
std::vector<Mon> spawn(const TableModel& t, int floor) {
    std::vector<Mon> list;
    const Floor& f = t.floors.at(floor);
    for (const FloorWave& wave : f.waves) {
        int total = 0;
        for (const FloorGroup& g : wave.groups) total += g.quan;
        int before = 0;
        for (const FloorGroup& g : wave.groups) {
            const TableItem& rec = t.monsters.at(g.mid);
            int index = monsterIndex(g.mid);
            int specials = g.elite + g.fast, elites = g.elite, fasts = g.fast;
            int interval = specials ? std::max(1, g.quan / specials) : 1;
            // Later groups of a wave start up to half a second after the first, by the share of
            // monsters listed before them: 10 of 20 gives 0.25 s.
            double base = wave.appear / 1000.0 + (total ? double(before) / total * 0.5 : 0);
            double contin = wave.contin / 1000.0, step = g.quan ? contin / g.quan : 0;
            auto make = [&](int i, bool elite, bool fast) {
                Mon m;
                m.index = index;
                m.lane = i % 3;
                m.boss = index > 3;
                m.type = rec.value(floor, "type");
                m.width = m.boss ? kMonsterWidth * 1.3 : kMonsterWidth;
                m.x = kPlayArea + m.width / 2;
                // The division is between integers, so min counts in full tens: 255 gives 25 * 8 =
                // 200 and a stop at 400 in lane 0. Each further lane stops 16 units later.
                m.stopX = 200 + (rec.value(floor, "min") / 10) * 8 + 16 * m.lane;
                m.att = rec.value(floor, "att");
                m.cd = rec.value(floor, "cd") / 1000.0 * (m.type == 2 ? 0.7 : 1.0);
                m.life = rec.value(floor, "life") * (elite ? 2 : 1);
                // Bosses get floor + 5 percent of their table life: 20 % on floor 15, 100 % on
                // floor 95.
                if (m.boss) m.life = std::floor(m.life * (floor + 5) / 100.0);
                // One walking cycle (a picture per 0.2 s) covers 600 / (speed / 1000) units.
                int speed = rec.value(floor, "speed");
                // A larger table speed means a slower walk. A cycle lasts 0.2 s times its
                // pictures, so speed 3000 with 8 pictures covers 200 units in 1.6 s, a pace of 125
                // per second.
                m.pace = speed > 0 ? 3000000.0 / (double(speed) * kWalkFrames[index]) : 0;
                m.drop = rec.value(floor, "drop");
                auto skill = t.skills.find(rec.value(floor, "skill"));
                if (skill != t.skills.end()) {
                    m.skillEffect = skill->second.value(0, "effect") % 10;
                    m.skillParam = skill->second.value(0, "param");
                    // Skills whose cond is not 2 are dropped, apart from effect 6, the triple
                    // attack.
                    if (skill->second.value(0, "cond") != 2 && m.skillEffect != 6) m.skillEffect = 0;
                }
                if (fast) m.pace *= 1.3;
                m.hold = i * step + base;
                return m;
            };
            int n = 0;
            for (int i = 1; i <= g.quan; ++i) {
                Mon m = make(i, false, false);
                // In wave 4 these monsters are timed back from the end of the wave: the first sets
                // off at its end, the next 2 s earlier, and so on.
                if (index > 4 && wave.no == 4) m.hold = base + contin - 2 * n++;
                list.push_back(m);
                // Specials take places within the group, elites before fast ones. With 10 monsters
                // and 2 specials the interval is 5, so places 5 and 10 are special.
                if (specials && (elites + fasts) > 0 && i % interval == interval - 1) {
                    ++i;
                    bool elite = elites > 0;
                    elite ? --elites : --fasts;
                    list.push_back(make(i, elite, !elite));
                }
            }
            before += g.quan;
        }
    }
    return list;
}

}  // namespace

FloorDemand floorDemand(const TableModel& t, int floor) {
    FloorDemand d;
    for (const Mon& m : spawn(t, floor)) {
        ++d.monsters;
        if (m.boss) ++d.bosses;
        d.life += m.life;
        double cycle = m.cd + kAttackFrames[m.index] * 0.2;
        // Type 3 is left out because it strikes once and has no rate. A triple attack comes every
        // second time, so the average is (3 + 1) / 2 = 2 hits.
        if (m.type != 3 && cycle > 0) d.attackRate += m.att * 0.8 * (m.skillEffect == 6 ? 2 : 1) / cycle;
        d.spawnSeconds = std::max(d.spawnSeconds, m.hold);
    }
    return d;
}

// Each step picks a target, then handles shield, gun, projectiles and monsters in that order, so a
// monster shot dead in a step no longer acts in it. A life below 1 counts as dead on both sides.
FloorOutcome playFloor(const TableModel& t, int floor, const Loadout& loadout, const Tactics& tactics) {
    std::vector<Mon> mons = spawn(t, floor);
    Player p = playerFor(t, loadout);
    FloorOutcome out;
    double defSum = 0;
    // The mean armour serves the reported damage per shot alone; the shots in the fight use the
    // target's own def.
    for (const Mon& m : mons) defSum += t.monsters.at(m.index < 4 ? 90001 + m.index : 90997 + m.index).value(floor, "def");
    int meanDef = mons.empty() ? 0 : int(defSum / mons.size());
    out.damagePerShot = shotDamage(p, meanDef);

    // How many monsters stand at the stop, by lane and type: lane * 3 + type - 1, which needs
    // types from 1 to 3.
    std::array<int, 9> queues{};
    std::vector<Projectile> projectiles;
    double shieldLeft = 0, shieldCool = 0, tapTimer = 0, reloadTime = 0, goldShare = 1 + p.profit / 1000;
    bool resting = false;
    double time = 0;
    // A blow is taken whole by the shield or whole by the player. With 5 left on the shield, a hit
    // of 50 breaks it and costs no life.
    auto hitTarget = [&](double damage) {
        if (shieldLeft > 0) shieldLeft -= damage;
        else p.life -= damage;
    };
    // Gold is cut to whole pieces for each monster: a drop of 15 at a share of 1.1 pays 16. The
    // dead stay in the list, so pointers and references into it remain valid.
    auto kill = [&](Mon& m) {
        m.alive = false;
        if (!m.boss && m.queued) --queues[m.lane * 3 + (m.type - 1)];
        out.gold += int(m.drop * goldShare);
    };
    while (time < kTimeLimit && p.life >= 1) {
        time += kDt;
        bool anyAlive = false, anyAtFront = false;
        Mon* target = nullptr;
        for (Mon& m : mons) {
            if (!m.alive) continue;
            anyAlive = true;
            if (m.hold <= 0 && m.x <= m.stopX + m.width) anyAtFront = true;
            // The target is the leftmost monster whose left edge is inside the play area. Waiting
            // monsters have that edge exactly on the border, so they cannot be shot before they
            // set off.
            if (m.x - m.width / 2 < kPlayArea && (!target || m.x < target->x)) target = &m;
        }
        if (!anyAlive) break;

        // Shield: raised whenever ready and something stands at the front.
        shieldCool -= kDt;
        // The recharge runs from the moment the shield goes up, and a new shield replaces what is
        // left of the old one.
        if (shieldCool <= 0 && anyAtFront) {
            shieldLeft = p.shie;
            shieldCool = p.reco;
        }

        // Gun: tap at a steady rate; an empty clip means a rest until enough bullets are back.
        if (p.bullets == 0) resting = true;
        // The clip size caps restUntil; otherwise a small clip would fill up and the gun would
        // still wait.
        if (resting && p.bullets >= std::min(p.clip, tactics.restUntil)) resting = false;
        if (target && !resting) {
            tapTimer += kDt;
            reloadTime = 0;
            if (tapTimer >= 1.0 / tactics.tapsPerSecond) {
                // Keeping the remainder holds the average rate even if the tap interval is no
                // whole number of steps.
                tapTimer -= 1.0 / tactics.tapsPerSecond;
                --p.bullets;
                ++out.shots;
                int def = t.monsters.at(target->index < 4 ? 90001 + target->index : 90997 + target->index).value(floor, "def");
                target->life -= shotDamage(p, def);
                // A hit starts a flinch only when none is running and no attack is under way, so
                // steady fire neither prolongs a flinch nor breaks off an attack.
                if (target->life < 1) kill(*target);
                else if (target->suffer <= 0 && target->busy <= 0) target->suffer = kHurtFrames[target->index] * 0.2;
            }
        } else {
            reloadTime += kDt;
            // The first bullet returns after 0.7 s without shooting. Taking off 0.2 then brings
            // the next ones at 0.2 s intervals, until a shooting phase resets the timer.
            if (reloadTime > 0.7 && p.bullets < p.clip) {
                reloadTime -= 0.2;
                ++p.bullets;
            }
        }

        for (auto it = projectiles.begin(); it != projectiles.end();) {
            if (it->landsAt <= time) {
                hitTarget(it->damage);
                it = projectiles.erase(it);
            } else {
                ++it;
            }
        }

        for (Mon& m : mons) {
            if (!m.alive) continue;
            if (m.hold > 0) {
                m.hold -= kDt;
                continue;
            }
            if (m.suffer > 0) m.suffer -= kDt;
            // The attack timer stands still while an attack runs, so a plain cycle lasts cd plus
            // the animation, as floorDemand() assumes.
            if (m.busy > 0) {
                m.busy -= kDt;
                if (m.busy <= 0 && m.type == 1) hitTarget(m.att * 0.8 * 0.995 * m.hitsPerAttack);
                continue;
            }
            if (m.x <= m.stopX) {
                if (!m.boss && !m.queued) {
                    m.queued = true;
                    ++queues[m.lane * 3 + (m.type - 1)];
                }
                m.attackTimer += kDt;
                if (m.attackTimer >= m.cd) {
                    m.attackTimer -= m.cd;
                    // Its own death goes through kill() too, so it still pays its gold.
                    if (m.type == 3) {
                        hitTarget(m.att * 0.8 * 0.995);
                        kill(m);
                        continue;
                    }
                    double anim = kAttackFrames[m.index] * 0.2;
                    m.hitsPerAttack = 1;
                    // A triple attack comes on every second attack (an odd draw half the time).
                    if (m.skillEffect == 6 && (m.triple++ % 2) == 0) {
                        m.hitsPerAttack = 3;
                        anim = 3 * anim / 1.5;
                    }
                    m.busy = anim;
                    if (m.type == 2)
                        projectiles.push_back({time + std::max(0, kProjectileDelay[m.index]) * 0.2 + 1.0,
                                               m.att * 0.8 * 0.995});
                }
                continue;
            }
            // A flinch holds up walking only; monsters at their stop have been dealt with above
            // and attack regardless.
            if (m.suffer > 0) continue;
            // Once one type 1 or two type 2 monsters stand at a lane's stop, later ones of that
            // type wait up to a width behind until kill() frees a place. Bosses ignore the queue.
            int capacity = m.type == 1 ? 1 : m.type == 2 ? 2 : 0;
            if (!m.boss && queues[m.lane * 3 + (m.type - 1)] >= capacity && m.x <= m.stopX + m.width) continue;
            // Speed-up doubles the pace for 1 s and is drawn again at once: most of the walk.
            // A dash of param x 0.8 units comes on half the picture changes (one per 0.2 s).
            double speed = m.pace * (m.skillEffect == 4 ? 1.8 : 1.0);
            // Half of 5 picture changes a second is 2.5 dashes, times 0.8 makes 2 units per point
            // of param: 30 adds 60 units per second.
            if (m.skillEffect == 5) speed += 2.0 * m.skillParam;
            m.x -= speed * kDt;
        }
    }
    out.seconds = time;
    out.lifeLeft = std::max(0.0, p.life) / p.maxLife;
    // Running out of time leaves monsters alive, so it is no win even though the player still
    // stands.
    out.won = p.life >= 1 && std::none_of(mons.begin(), mons.end(), [](const Mon& m) { return m.alive; });
    return out;
}

}  // namespace tables

namespace tables {

namespace {

// What a player owns and has raised over a run. It starts with item 0 of each kind, as {true} sets
// just the first entry, and everything at level 1.
struct Career {
    std::array<bool, 5> characters{true};
    std::array<bool, 7> weapons{true};
    std::array<bool, 4> shields{true};
    std::array<int, 5> characterLevel{1, 1, 1, 1, 1};
    std::array<int, 7> weaponLevel{1, 1, 1, 1, 1, 1, 1};
    std::array<int, 4> shieldLevel{1, 1, 1, 1};
    Loadout use;

    // Levels are kept per item, so use supplies the ids and its own level fields are overwritten
    // here.
    Loadout loadout() const {
        Loadout l = use;
        l.characterLevel = characterLevel[l.character];
        l.weaponLevel = weaponLevel[l.weapon];
        l.shieldLevel = shieldLevel[l.shield];
        return l;
    }
};

int levelCount(const TableItem& item) { return item.levelCount(); }

// Floor packs hand out equipment the player lacks, and put it in use.
long long grantFloorPack(Career& c, int floorIndex) {
    // The index is the floor number minus 1. Each pack comes on the first floor of its range where
    // the item is lacking, whatever the spending rule. The returned gold is for the caller to add.
    if (floorIndex >= 1 && floorIndex <= 6 && (!c.characters[1] || !c.weapons[1])) {
        c.characters[1] = c.weapons[1] = true;
        c.use.character = 1;
        c.use.weapon = 1;
        return 4000;
    }
    if (floorIndex >= 8 && floorIndex <= 14 && !c.weapons[5]) c.weapons[5] = true, c.use.weapon = 5;
    if (floorIndex >= 17 && floorIndex <= 23 && !c.shields[3]) c.shields[3] = true, c.use.shield = 3;
    if (floorIndex >= 25 && floorIndex <= 31 && !c.characters[4]) c.characters[4] = true, c.use.character = 4;
    return 0;
}

// The three-level raise offered after a passed floor, in the order the gift rules give.
void acceptRaiseOffer(const TableModel& t, Career& c, int floorIndex, int& lastOffer) {
    if (floorIndex <= 3) return;
    int kind;
    // Kinds are 0 shield, 1 weapon and 2 character, and the same kind is not accepted twice
    // running. If floors 4 to 9 by index are all won, the raises are weapon, character, weapon,
    // shield, weapon, character.
    if ((floorIndex - 5) % 4 == 0 && lastOffer != 2) kind = 2;
    else if (floorIndex % 2 == 1) {
        if (lastOffer == 0) return;
        kind = 0;
    } else {
        if (lastOffer == 1) return;
        kind = 1;
    }
    int* level = kind == 0 ? &c.shieldLevel[c.use.shield] : kind == 1 ? &c.weaponLevel[c.use.weapon]
                                                                      : &c.characterLevel[c.use.character];
    int top = kind == 0 ? levelCount(t.shields.at(11001 + c.use.shield))
              : kind == 1 ? levelCount(t.weapons.at(10001 + c.use.weapon))
                          : levelCount(t.characters.at(12001 + c.use.character));
    // A raise that finds the item at its top is not recorded, so lastOffer keeps the last one that
    // took effect.
    if (*level >= top) return;
    lastOffer = kind;
    *level = std::min(*level + 3, top);
}

double weaponPower(const TableModel& t, int id, int level) { return t.weapons.at(10001 + id).value(level, "att"); }
double shieldPower(const TableModel& t, int id, int level) {
    const TableItem& s = t.shields.at(11001 + id);
    // Damage absorbed per millisecond of recharge; the floor of 1 keeps a zero reco from dividing
    // by zero.
    return double(s.value(level, "shie")) / std::max(1, s.value(level, "reco"));
}
double characterPower(const TableModel& t, int id, int level) {
    const TableItem& c = t.characters.at(12001 + id);
    return c.value(level, "life") * (1 + c.value(level, "harm") / 1000.0);
}

// A spending player puts the gold into the owned item with the highest ceiling of each kind:
// the one whose top level is strongest, as the packs intend when they hand it out.
void equipBest(const TableModel& t, Career& c) {
    // Items are compared at their top levels, not at the levels reached, so a fresh item may
    // replace a raised one. On a tie the item in use stays.
    auto top = [](const TableItem& item) { return item.levelCount(); };
    for (int id = 0; id < 7; ++id)
        if (c.weapons[id] && weaponPower(t, id, top(t.weapons.at(10001 + id))) >
                                 weaponPower(t, c.use.weapon, top(t.weapons.at(10001 + c.use.weapon))))
            c.use.weapon = id;
    for (int id = 0; id < 4; ++id)
        if (c.shields[id] && shieldPower(t, id, top(t.shields.at(11001 + id))) >
                                 shieldPower(t, c.use.shield, top(t.shields.at(11001 + c.use.shield))))
            c.use.shield = id;
    for (int id = 0; id < 5; ++id)
        if (c.characters[id] && characterPower(t, id, top(t.characters.at(12001 + id))) >
                                    characterPower(t, c.use.character, top(t.characters.at(12001 + c.use.character))))
            c.use.character = id;
}

// Price of the next level of the item in use of a kind (0 shield, 1 weapon, 2 character); 0 at the top.
int nextPrice(const TableModel& t, const Career& c, int kind) {
    const TableItem& item = kind == 0 ? t.shields.at(11001 + c.use.shield)
                            : kind == 1 ? t.weapons.at(10001 + c.use.weapon)
                                        : t.characters.at(12001 + c.use.character);
    int level = kind == 0 ? c.shieldLevel[c.use.shield] : kind == 1 ? c.weaponLevel[c.use.weapon]
                                                                    : c.characterLevel[c.use.character];
    if (level >= item.levelCount()) return 0;
    // The row of a level holds the price of reaching it, hence level + 1.
    return item.value(level + 1, "con");
}

}  // namespace

// Plays all floors in table order. A lost floor does not end the run, and the gold earned on it
// still counts.
std::vector<CareerStep> playCareer(const TableModel& t, Spending spending, const Tactics& tactics) {
    std::vector<CareerStep> steps;
    Career c;
    long long gold = 0, total = 0, spent = 0;
    int lastOffer = -1;
    for (const auto& [floor, unused] : t.floors) {
        (void)unused;
        int floorIndex = floor - 1;
        // Pack gold can be spent but is left out of total, so the report may show more spent than
        // earned.
        gold += grantFloorPack(c, floorIndex);
        bool spendsGold = spending == Spending::GoldOnly || spending == Spending::Everything;
        if (spendsGold) equipBest(t, c);
        CareerStep step;
        step.floor = floor;
        // Recorded before the fight, so raises and purchases made after it show up on the next
        // floor.
        step.loadout = c.loadout();
        step.outcome = playFloor(t, floor, step.loadout, tactics);
        gold += step.outcome.gold;
        total += step.outcome.gold;
        bool takesOffers = spending == Spending::OffersOnly || spending == Spending::Everything;
        if (step.outcome.won && takesOffers) acceptRaiseOffer(t, c, floorIndex, lastOffer);
        if (spendsGold) {
            for (;;) {
                int best = -1, price = std::numeric_limits<int>::max();
                // Buys the cheapest next level until the gold runs short. The strict comparison
                // gives ties to the weapon, then the character, then the shield.
                for (int kind : {1, 2, 0}) {
                    int p = nextPrice(t, c, kind);
                    if (p > 0 && p < price) best = kind, price = p;
                }
                if (best < 0 || price > gold) break;
                gold -= price;
                spent += price;
                if (best == 0) ++c.shieldLevel[c.use.shield];
                else if (best == 1) ++c.weaponLevel[c.use.weapon];
                else ++c.characterLevel[c.use.character];
            }
        }
        step.goldTotal = total;
        step.goldSpent = spent;
        // Stays 0 when all items in use are at their top, which the report prints as "top".
        int cheapest = 0;
        for (int kind : {0, 1, 2}) {
            int p = nextPrice(t, c, kind);
            if (p > 0 && (cheapest == 0 || p < cheapest)) cheapest = p;
        }
        step.nextUpgradePrice = cheapest;
        steps.push_back(step);
    }
    return steps;
}

namespace {

// The attribute makes the compiler check the arguments against the pattern.
std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* pattern, ...) {
    // Longer text is cut off at 511 characters, so a report row has to fit.
    char buffer[512];
    va_list args;
    va_start(args, pattern);
    vsnprintf(buffer, sizeof buffer, pattern, args);
    va_end(args);
    return buffer;
}

std::string loadoutText(const Loadout& l) {
    return format("C%d·%d W%d·%d S%d·%d", l.character, l.characterLevel, l.weapon, l.weaponLevel, l.shield, l.shieldLevel);
}

std::string outcomeText(const FloorOutcome& o) {
    if (o.won) return format("won, %.0f s, %.0f %% life left", o.seconds, o.lifeLeft * 100);
    // A fight that was not won ended either at the time limit or with the player's death, so this
    // test separates the two.
    if (o.seconds >= kTimeLimit) return "not cleared in 300 s";
    return format("**falls** at %.0f s", o.seconds);
}

// For example 1500000 becomes 1.50M, 25300 becomes 25k and 9500 stays as it is.
std::string compact(double value) {
    if (value >= 1e6) return format("%.2fM", value / 1e6);
    if (value >= 1e4) return format("%.0fk", value / 1e3);
    return format("%.0f", value);
}

}  // namespace

std::string balanceReport(const TableModel& t) {
    // Each career starts afresh on the same floors, so the four lists have equal length and can be
    // read side by side.
    auto upgrader = playCareer(t, Spending::Everything);
    auto offers = playCareer(t, Spending::OffersOnly);
    auto goldOnly = playCareer(t, Spending::GoldOnly);
    auto none = playCareer(t, Spending::Nothing);
    std::vector<int> shown = {1, 2, 3, 5, 8, 10, 12, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95, 99};
    std::string md;
    md += "| floor | waves | monsters (bosses) | life to beat | damage/s if all stood at the front | last one sets off |\n";
    md += "|---:|---:|---:|---:|---:|---:|\n";
    for (int f : shown) {
        if (!t.floors.count(f)) continue;
        FloorDemand d = floorDemand(t, f);
        md += format("| %d | %zu | %d (%d) | %s | %.0f | %.0f s |\n", f, t.floors.at(f).waves.size(), d.monsters,
                     d.bosses, compact(d.life).c_str(), d.attackRate, d.spawnSeconds);
    }
    md += "\n| floor | keeps upgrading: loadout | damage/shot | result | offers only: loadout | result | gold only: loadout | result | never upgrades: loadout | result |\n";
    md += "|---:|---|---:|---|---|---|---|---|---|---|\n";
    for (int f : shown) {
        if (f > int(upgrader.size())) continue;
        // Steps are found by position, so floor f sits at f - 1 only while the table numbers its
        // floors from 1 without gaps.
        const CareerStep &u = upgrader[f - 1], &o = offers[f - 1], &g = goldOnly[f - 1], &n = none[f - 1];
        md += format("| %d | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n", f, loadoutText(u.loadout).c_str(),
                     compact(u.outcome.damagePerShot).c_str(), outcomeText(u.outcome).c_str(),
                     loadoutText(o.loadout).c_str(), outcomeText(o.outcome).c_str(), loadoutText(g.loadout).c_str(),
                     outcomeText(g.outcome).c_str(), loadoutText(n.loadout).c_str(), outcomeText(n.outcome).c_str());
    }
    md += "\n| floor | gold this floor | gold earned so far | spent on upgrades so far | cheapest next upgrade |\n";
    md += "|---:|---:|---:|---:|---:|\n";
    for (int f : shown) {
        if (f > int(upgrader.size())) continue;
        const CareerStep& u = upgrader[f - 1];
        md += format("| %d | %s | %s | %s | %s |\n", f, compact(u.outcome.gold).c_str(), compact(double(u.goldTotal)).c_str(),
                     compact(double(u.goldSpent)).c_str(), u.nextUpgradePrice ? compact(u.nextUpgradePrice).c_str() : "top");
    }
    auto wins = [](const std::vector<CareerStep>& run) {
        return std::count_if(run.begin(), run.end(), [](const CareerStep& s) { return s.outcome.won; });
    };
    // Returns 0 when no floor was lost.
    auto firstLoss = [](const std::vector<CareerStep>& run) {
        for (const CareerStep& s : run)
            if (!s.outcome.won) return s.floor;
        return 0;
    };
    // The diamond weapon is no part of the careers above (they earn no diamonds).
    Loadout summit{4, t.characters.at(12005).levelCount(), 6, t.weapons.at(10007).levelCount(), 3,
                   t.shields.at(11004).levelCount()};
    // The floors are sorted by number, so the last entry is the highest.
    int last = t.floors.rbegin()->first;
    md += format("\nFloor %d with %s (the diamond weapon at its top): %s.\n", last, loadoutText(summit).c_str(),
                 outcomeText(playFloor(t, last, summit)).c_str());
    md += format("\nFloors won of %zu: keeps upgrading %ld (first loss: %d), offers only %ld (first loss: %d), gold only %ld (first loss: %d), never upgrades %ld (first loss: %d).\n",
                 upgrader.size(), long(wins(upgrader)), firstLoss(upgrader), long(wins(offers)), firstLoss(offers),
                 long(wins(goldOnly)), firstLoss(goldOnly), long(wins(none)), firstLoss(none));
    return md;
}

}  // namespace tables
