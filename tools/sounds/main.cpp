// Synthesises every numbered sound of the game and writes it as snd/KS<nnn>.ogg.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "OggWriter.h"
#include "shell/ZDSoundCatalogue.h"

namespace {

// The game's list decides what is made: a sound it names without a recipe, or a recipe it
// never names, is a mistake in one of the two lists.
bool recipesMatchTheGame() {
    std::vector<int> wanted = {ZDSoundCatalogue::kMainMusic};
    wanted.insert(wanted.end(), std::begin(ZDSoundCatalogue::kPreloadedEffects),
                  std::end(ZDSoundCatalogue::kPreloadedEffects));
    std::vector<int> made;
    for (const sounds::SoundRecipe& recipe : sounds::catalogue()) made.push_back(recipe.number);
    std::sort(wanted.begin(), wanted.end());
    std::sort(made.begin(), made.end());
    bool match = true;
    for (int number : wanted)
        if (!std::binary_search(made.begin(), made.end(), number)) {
            fprintf(stderr, "sounds: the game plays KS%03d but there is no recipe for it\n", number);
            match = false;
        }
    for (int number : made)
        if (!std::binary_search(wanted.begin(), wanted.end(), number)) {
            fprintf(stderr, "sounds: recipe KS%03d is not in the game's sound list\n", number);
            match = false;
        }
    return match;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string first = argc > 1 ? argv[1] : "";
    if (first == "--help" || first == "-h") {
        printf("usage: quillmoor-sounds ASSET_DIR\nSynthesises every sound of the game into ASSET_DIR/snd.\n");
        return 0;
    }
    // An option is never taken for the folder to write into.
    if (argc != 2 || first.starts_with("-")) {
        fprintf(stderr, "usage: quillmoor-sounds ASSET_DIR\n");
        return 2;
    }
    if (!recipesMatchTheGame()) return 1;
    std::filesystem::path folder = std::filesystem::path(argv[1]) / "snd";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        fprintf(stderr, "sounds: cannot create %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }
    for (const sounds::SoundRecipe& recipe : sounds::catalogue()) {
        char name[32];
        snprintf(name, sizeof name, "KS%03d.ogg", recipe.number);
        sounds::Track track = recipe.make();
        // Music is long and listened to; effects are short and only need to be clear.
        float quality = recipe.music ? 0.4f : 0.3f;
        uint32_t serial = 0x514D0000u + uint32_t(recipe.number);
        if (!sounds::writeOggVorbis((folder / name).string(), track, serial, quality, recipe.title)) return 1;
        printf("%s  %6.2f s  %s\n", name, track.seconds(), recipe.title.c_str());
    }
    return 0;
}
