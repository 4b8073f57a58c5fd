// Draws the soft round particle picture the fire emitter sprays: white, so the emitter's
// colours tint it, with an alpha that fades smoothly to the rim.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    const std::string first = argc > 1 ? argv[1] : "";
    if (first == "--help" || first == "-h") {
        printf("usage: quillmoor-effect-textures ASSET_DIR\nDraws the particle picture into ASSET_DIR/effect.\n");
        return 0;
    }
    // An option is never taken for the folder to write into.
    if (argc != 2 || first.starts_with("-")) {
        fprintf(stderr, "usage: quillmoor-effect-textures ASSET_DIR\n");
        return 2;
    }
    std::filesystem::path folder = std::filesystem::path(argv[1]) / "effect";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        fprintf(stderr, "effect textures: cannot create %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }
    const int size = 64;
    const double centre = size / 2.0;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    cairo_pattern_t* blob = cairo_pattern_create_radial(centre, centre, 0, centre, centre, centre);
    // A Gaussian-like fall-off sampled into stops.
    for (int i = 0; i <= 8; ++i) {
        double r = i / 8.0;
        cairo_pattern_add_color_stop_rgba(blob, r, 1, 1, 1, i == 8 ? 0 : std::exp(-4.5 * r * r));
    }
    cairo_set_source(cr, blob);
    cairo_paint(cr);
    cairo_pattern_destroy(blob);
    cairo_destroy(cr);
    std::string path = (folder / "fire2.png").string();
    cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    cairo_debug_reset_static_data();
    if (status != CAIRO_STATUS_SUCCESS) {
        fprintf(stderr, "effect textures: cannot write %s: %s\n", path.c_str(), cairo_status_to_string(status));
        return 1;
    }
    printf("effect/fire2.png\n");
    return 0;
}
