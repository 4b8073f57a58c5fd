// Writes the game's bitmap fonts into <asset dir>/fonts.
#include <cstdio>
#include <filesystem>
#include <string>

#include "BitmapFont.h"

namespace {

// Everything the number labels show: counts, gold, damage ("-12"), critical hits ("!12"),
// countdowns, and the usual signs around numbers.
const char* const kNumberCharacters = " 0123456789+-x/:%.!";

}  // namespace

int main(int argc, char** argv) {
    const std::string first = argc > 1 ? argv[1] : "";
    if (first == "--help" || first == "-h") {
        printf("usage: quillmoor-fonts FONT.ttf ASSET_DIR\nDraws the game's bitmap fonts from FONT.ttf into ASSET_DIR/fonts.\n");
        return 0;
    }
    // Options are never taken for the font or the folder to write into.
    if (argc != 3 || first.starts_with("-") || std::string(argv[2]).starts_with("-")) {
        fprintf(stderr, "usage: quillmoor-fonts FONT.ttf ASSET_DIR\n");
        return 2;
    }
    std::filesystem::path folder = std::filesystem::path(argv[2]) / "fonts";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        fprintf(stderr, "fonts: cannot create %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }
    using fonts::Colour;
    const fonts::FontStyle styles[] = {
        // Damage numbers floating over fighters: hot orange with a dark red rim.
        {"number", 30, kNumberCharacters, Colour{1.0, 0.97, 0.62}, Colour{1.0, 0.66, 0.18}, Colour{0.93, 0.27, 0.08},
         Colour{0.28, 0.03, 0.02}, 2.5, Colour{0, 0, 0, 0.45}, 2},
        // The large revive countdown: white to ice blue with a navy rim.
        {"number1", 64, kNumberCharacters, Colour{1.0, 1.0, 1.0}, Colour{0.72, 0.92, 1.0}, Colour{0.25, 0.6, 0.95},
         Colour{0.05, 0.12, 0.32}, 3.5, Colour{0, 0, 0, 0.5}, 3},
        // Gold counters: bright gold with a brown rim.
        {"game-gold-number", 24, kNumberCharacters, Colour{1.0, 0.97, 0.66}, Colour{1.0, 0.8, 0.22},
         Colour{0.82, 0.5, 0.04}, Colour{0.33, 0.17, 0.02}, 2, Colour{0, 0, 0, 0.4}, 1.5},
    };
    for (const fonts::FontStyle& style : styles) {
        if (!fonts::writeBitmapFont(argv[1], style, folder.string())) return 1;
        printf("fonts/%s.fnt\n", style.name.c_str());
    }
    return 0;
}
