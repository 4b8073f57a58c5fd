#pragma once
// Every numbered sound the game plays, with the recipe that makes it.
#include <functional>
#include <string>
#include <vector>

#include "Track.h"

namespace sounds {

struct SoundRecipe {
    int number;
    std::string title;
    bool music;
    std::function<Track()> make;
};

const std::vector<SoundRecipe>& catalogue();

}  // namespace sounds
