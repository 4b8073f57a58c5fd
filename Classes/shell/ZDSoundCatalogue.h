#pragma once
// Every numbered sound of the game: the main music and the effects loaded at start-up, in that
// order. The game, the tool that synthesises the sounds and the tests all read this one list.
namespace ZDSoundCatalogue {

inline constexpr int kMainMusic = 1;
inline constexpr int kPreloadedEffects[] = {4,  5,  7,  8,  11, 12, 13, 14, 15, 17, 18, 19, 20, 22, 25,
                                            26, 27, 29, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41};

}  // namespace ZDSoundCatalogue
