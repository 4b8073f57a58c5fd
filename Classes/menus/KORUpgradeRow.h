#pragma once
// One row of the upgrade scene's list: the row button with the item's icon in its frame, its name
// and level, the in-use badge and the lock. The scene finds the parts again by their tags.
namespace engine {
class Widget;
}  // namespace engine

class KORUpgradeRow {
public:
    static constexpr int kRowButtonTag = 21;
    static constexpr int kRowLevelTag = 22;
    static constexpr int kRowBadgeTag = 23;
    static constexpr int kRowLockTag = 24;
    static constexpr const char* kShownRowPicture = "diban11-zhuangbeijiemian2.png";
    static constexpr const char* kRowPicture = "diban12-zhuangbeijiemian2.png";

    struct State {
        bool shown;     // the item on the right side
        bool inUse;     // the equipped one
        bool unlocked;  // bought
    };
    // The row of item `id` of kind `mode`, showing `shownLevel`.
    static engine::Widget* create(int mode, int id, int shownLevel, State state);
};
