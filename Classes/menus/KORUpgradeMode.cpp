/*
 * Keeps one constant record per kind of item and hands it out by index, so that the same
 * row-building code serves shields, weapons and characters; callers share the records by
 * reference.
 */
#include "menus/KORUpgradeMode.h"

#include <algorithm>
#include <iterator>

namespace {

// A record's position is its kind number, so the order must follow kShields, kWeapons,
// kCharacters. Inside a record the lists run by item id, and entries past the item count are null
// or zero: shields have 4 items, so listIcons[4] is null. Each board row is one bar; shield 0
// reaches 150 / 400 = 0.375 on its first.
const KORUpgradeMode kModes[] = {
    {4, "szShield", "szShieldValue", 2, "diban2-hudun.png", "diban15-zhuangbeijiemian2.png",
     "tubiao13-zhuangbeijiemian2.png", 0.3f,
     {"hudun-1.png", "hudun-2.png", "hudun-3.png", "hudun-4.png"},
     {"tubiao6-hudun.png", "tubiao7-hudun.png", "tubiao8-hudun.png", "tubiao9-hudun.png"},
     {1, 3, 4, 5},
     {{150 / 400.f, 210 / 400.f, 300 / 400.f, 400 / 400.f}, {2000 / 4050.f, 2000 / 3350.f, 2000 / 3000.f, 1}}},
    {7, "szWeapon", "szWeaponValue", 3, "diban3-wuqi.png", "diban4-wuqi.png", "tubiao13-zhuangbeijiemian2.png",
     0.12f,
     {"wuqi-1.png", "wuqi-6.png", "wuqi-3.png", "wuqi-4.png", "wuqi-5.png", "wuqi-2.png", "wuqi-7.png"},
     {"tubiao10-wuqi.png", "tubiao15-wuqi.png", "tubiao12-wuqi.png", "tubiao13-wuqi.png", "tubiao14-wuqi.png",
      "tubiao11-wuqi.png", "tubiao16-wuqi.png"},
     {1, 2, 2, 3, 4, 4, 5},
     {{365 / 2300.f, 527 / 2300.f, 702 / 2300.f, 1038 / 2300.f, 1215 / 2300.f, 1600 / 2300.f, 2000 / 2300.f},
      {100 / 500.f, 200 / 500.f, 240 / 500.f, 280 / 500.f, 360 / 500.f, 420 / 500.f, 500 / 500.f},
      {100 / 200.f, 100 / 150.f, 100 / 180.f, 100 / 150.f, 100 / 130.f, 100 / 150.f, 1}}},
    {5, "szCharacter", "szCharacterValue", 4, "diban1-renwu.png", "diban15-zhuangbeijiemian2.png",
     "tubiao14-zhuangbeijiemian2.png", 0.3f,
     {"touxiang-2.png", "touxiang-3.png", "touxiang-5.png", "touxiang-1.png", "touxiang-4.png"},
     {"tubiao3-renwu.png", "tubiao5-renwu.png", "tubiao1-renwu.png", "tubiao2-renwu.png", "tubiao4-renwu.png"},
     {1, 2, 3, 4, 5},
     {{100 / 200.f, 120 / 200.f, 140 / 200.f, 170 / 200.f, 1},
      {100 / 500.f, 200 / 500.f, 250 / 500.f, 400 / 500.f, 1},
      {0, 40 / 100.f, 50 / 100.f, 75 / 100.f, 1},
      {100 / 1000.f, 300 / 1000.f, 500 / 1000.f, 700 / 1000.f, 1}}},
};

// Follows the table's size: three records make it 2.
constexpr int kLastMode = static_cast<int>(std::size(kModes)) - 1;

}  // namespace

// Mode -1 gives the shields, mode 5 the characters.
const KORUpgradeMode& KORUpgradeMode::of(int mode) { return kModes[std::clamp(mode, 0, kLastMode)]; }
