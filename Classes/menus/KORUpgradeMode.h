#pragma once
// What the upgrade scene shows for each kind of item (shields, weapons, characters): how many
// items, their texts, pictures, stars and the values their bars reach at the top level.

struct KORUpgradeMode {
    static constexpr int kMaxItems = 7;
    static constexpr int kMaxBars = 4;
    // The kinds, in the order the hub offers them.
    static constexpr int kShields = 0;
    static constexpr int kWeapons = 1;
    static constexpr int kCharacters = 2;

    int items;
    const char* nameKey;
    const char* barKey;
    int bars;
    const char* modePicture;
    const char* valuePanel;
    const char* badge;
    float barGap;
    const char* listIcons[kMaxItems];
    const char* pictures[kMaxItems];
    int stars[kMaxItems];
    // What each bar reaches at the item's top level.
    float board[kMaxBars][kMaxItems];

    // The kind `mode` (0 shields, 1 weapons, 2 characters; others are brought into that range).
    static const KORUpgradeMode& of(int mode);
};
