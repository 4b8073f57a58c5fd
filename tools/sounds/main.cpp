// Synthesises every numbered sound of the game and writes it as snd/KS<nnn>.ogg.
#include <cstdio>
#include <filesystem>
#include <string>

#include "Catalogue.h"
#include "OggWriter.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s ASSET_DIR\n", argv[0]);
        return 2;
    }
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
