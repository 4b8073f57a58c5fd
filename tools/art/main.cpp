// Draws every picture of the game and writes the atlases, the loose pictures and a contact sheet.
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include "core/Atlas.h"
#include "core/ContactSheet.h"
#include "core/Subjects.h"
#include "icon/AppIcon.h"
#include "engine/platform/Log.h"

namespace {

constexpr const char* kUsage =
    "usage: quillmoor-art --out ASSET_DIR [--sheet FILE [--sheet-only TEXT] [--sheet-cell PIXELS]]\n"
    "       quillmoor-art --icon FILE --icon-size PIXELS\n";

// The desktop's icon themes ask for 16 to 512 pixels.
constexpr int kSmallestIcon = 16;
constexpr int kLargestIcon = 512;

// Status 2 marks a bad command line; generate() returns 1 when drawing or writing fails.
int usage() {
    fputs(kUsage, stderr);
    return 2;
}

// Carries on after a repeat, so one run logs them all. Names are compared across the whole
// catalog, so the same name in two atlases also counts as a repeat.
bool namesAreUnique(const art::Catalog& catalog) {
    std::set<std::string> seen;
    bool ok = true;
    for (const art::Picture& p : catalog.pictures()) {
        if (!seen.insert(p.name).second) {
            engine::log::write("art: %s is drawn twice", p.name.c_str());
            ok = false;
        }
    }
    return ok;
}

}  // namespace

// Runs one of two modes: the icon alone, or the atlases, loose pictures and optional sheet. The
// first failure ends the run, and files written before it stay on disk.
static int generate(int argc, char** argv) {
    std::string out, sheet, only, icon;
    int cell = 150;
    int iconSize = 0;
    for (int i = 1; i < argc; ++i) {
        // An option in last place has no value, fails its bounds test and falls through to
        // usage(). Text that is not a number reads as 0 through atoi, so such a cell size is
        // raised to 60.
        if (!strcmp(argv[i], "--out") && i + 1 < argc)
            out = argv[++i];
        else if (!strcmp(argv[i], "--sheet") && i + 1 < argc)
            sheet = argv[++i];
        else if (!strcmp(argv[i], "--sheet-only") && i + 1 < argc)
            only = argv[++i];
        else if (!strcmp(argv[i], "--sheet-cell") && i + 1 < argc)
            cell = std::max(60, atoi(argv[++i]));
        else if (!strcmp(argv[i], "--icon") && i + 1 < argc)
            icon = argv[++i];
        else if (!strcmp(argv[i], "--icon-size") && i + 1 < argc)
            iconSize = atoi(argv[++i]);
        else
            return usage();
    }
    if (!icon.empty()) {
        // Without --icon-size the size is still 0, which the lower bound rejects.
        if (iconSize < kSmallestIcon || iconSize > kLargestIcon || !out.empty()) return usage();
        return art::writeAppIcon(icon, iconSize) ? 0 : 1;
    }
    if (out.empty()) return usage();

    art::Catalog catalog;
    art::addPlayers(catalog);
    art::addMinions(catalog);
    art::addBosses(catalog);
    art::addMonsterFx(catalog);
    art::addWeapons(catalog);
    art::addShields(catalog);
    art::addButtons(catalog);
    art::addPanels(catalog);
    art::addIcons(catalog);
    art::addHud(catalog);
    art::addWords(catalog);
    art::addCabin(catalog);
    art::addEffects(catalog);
    // Checked before packing, so a repeated name stops the run with nothing written.
    if (!namesAreUnique(catalog)) return 1;

    for (const char* name : {"pic0", "pic2", "pic3"}) {
        art::PackedAtlas atlas;
        const auto frames = catalog.framesOf(name);
        if (!art::packAtlas(name, frames, atlas) || !art::writeAtlas(atlas, out)) return 1;
        long long used = 0;
        // Widened before multiplying, so the sum is kept in 64 bits. Frames totalling 2,097,152
        // pixels in a 2048x2048 atlas are logged as 50%.
        for (const art::Picture* p : frames) used += static_cast<long long>(p->width) * p->height;
        engine::log::write("art: %s %dx%d, %zu frames, %.0f%% covered", name, atlas.width, atlas.height,
                           frames.size(), 100.0 * used / (static_cast<double>(atlas.width) * atlas.height));
    }
    for (const art::Picture* p : catalog.files())
        if (!art::writeLoosePicture(*p, out)) return 1;
    if (!sheet.empty()) {
        // A reviewer can narrow the sheet to the frames whose names contain a piece of text.
        std::vector<const art::Picture*> shown;
        // Takes addresses inside the catalog's own vector, so no picture may be added until the
        // sheet is written.
        for (const art::Picture& p : catalog.pictures())
            if (only.empty() || p.name.find(only) != std::string::npos) shown.push_back(&p);
        if (!art::writeContactSheet(shown, sheet, cell)) return 1;
    }
    return 0;
}

int main(int argc, char** argv) {
    // Matches only as the sole argument.
    if (argc == 2 && (!strcmp(argv[1], "--help") || !strcmp(argv[1], "-h"))) {
        printf("%sDraws every picture of the game into ASSET_DIR (atlases, loose pictures); --sheet also\n"
               "writes a contact sheet of the frames (those whose name holds TEXT with --sheet-only). --icon draws\n"
               "the game's menu icon alone, PIXELS square (16 to 512).\n",
               kUsage);
        return 0;
    }
    engine::log::setEcho(true);
    // The status is held so the cleanup below runs on failure too. By then generate() has
    // destroyed its catalog and atlases, and cairo's reset needs every cairo object gone.
    const int status = generate(argc, argv);
    // Hand back the font caches cairo's text drawing filled, so leak checks see only our own memory.
    cairo_debug_reset_static_data();
    // Comes after cairo's reset, because cairo's font caches hold fontconfig objects until then.
    FcFini();
    return status;
}
