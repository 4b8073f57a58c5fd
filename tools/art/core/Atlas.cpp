/*
 * Turns catalogued pictures into image files. Packing comes first and works on sizes alone: it
 * gives each picture a position and settles the texture size, without drawing anything. Writing
 * then renders the pictures one by one onto a single surface at those positions and saves it with
 * a plist of their rectangles. The placements only point at pictures, so the catalog must outlive
 * the packed result. Loose pictures skip the packing and become a PNG each.
 */
#include "core/Atlas.h"

#include <cairo.h>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/platform/Log.h"
#include "engine/platform/Plist.h"

namespace art {

namespace {
// Added once to each side length while the picture sits 1 px inside its rectangle, so two
// neighbours end up at least 2 px apart.
constexpr int kGap = 2;

int roundUp4(int v) { return (v + 3) / 4 * 4; }
}  // namespace

bool packAtlas(const std::string& name, const std::vector<const Picture*>& frames, PackedAtlas& out) {
    out = PackedAtlas{};
    out.name = name;
    std::vector<stbrp_rect> rects(frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        // The id ties a packed rectangle back to its frame, whatever order the packer works in.
        rects[i].id = static_cast<int>(i);
        rects[i].w = frames[i]->width + kGap;
        rects[i].h = frames[i]->height + kGap;
    }
    // One node per column of width; with fewer, stb_rect_pack may round widths up and waste space.
    std::vector<stbrp_node> nodes(kAtlasWidth);
    stbrp_context context;
    stbrp_init_target(&context, kAtlasWidth, kMaxAtlasHeight, nodes.data(), static_cast<int>(nodes.size()));
    if (!stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()))) {
        long long area = 0;
        for (const stbrp_rect& r : rects) area += static_cast<long long>(r.w) * r.h;
        engine::log::write("art: atlas %s (%lld px of frames) does not fit in %dx%d", name.c_str(), area,
                           kAtlasWidth, kMaxAtlasHeight);
        return false;
    }
    for (const stbrp_rect& r : rects) {
        const Picture* p = frames[static_cast<size_t>(r.id)];
        out.placements.push_back(Placement{p, r.x + 1, r.y + 1});
        out.width = std::max(out.width, r.x + r.w + 1);
        out.height = std::max(out.height, r.y + r.h + 1);
    }
    // A lone 110 x 170 frame is packed as 112 x 172, placed at (1, 1), measured as 113 x 173 and
    // rounded up to 116 x 176. The clamp matters when a rectangle touches the right or bottom
    // limit, as the extra pixel would push the size past it.
    out.width = std::min(roundUp4(out.width), kAtlasWidth);
    out.height = std::min(roundUp4(out.height), kMaxAtlasHeight);
    // Keep the frame list in name order so the file reads (and diffs) well.
    std::sort(out.placements.begin(), out.placements.end(),
              [](const Placement& a, const Placement& b) { return a.picture->name < b.picture->name; });
    return true;
}

bool writeAtlas(const PackedAtlas& atlas, const std::string& folder) {
    std::filesystem::create_directories(folder);
    cairo_surface_t* texture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, atlas.width, atlas.height);
    cairo_t* cr = cairo_create(texture);
    engine::PlistValue::Dictionary frames;
    for (const Placement& p : atlas.placements) {
        cairo_surface_t* picture = renderPicture(*p.picture);
        cairo_set_source_surface(cr, picture, p.x, p.y);
        cairo_paint(cr);
        // Drops this function's reference; cairo holds its own for as long as the picture is the
        // current source.
        cairo_surface_destroy(picture);
        frames[p.picture->name] = engine::PlistValue::makeDictionary({
            {"x", engine::PlistValue::makeInteger(p.x)},
            {"y", engine::PlistValue::makeInteger(p.y)},
            {"w", engine::PlistValue::makeInteger(p.picture->width)},
            {"h", engine::PlistValue::makeInteger(p.picture->height)},
        });
    }
    cairo_destroy(cr);
    const std::string png = folder + "/" + atlas.name + ".png";
    const cairo_status_t status = cairo_surface_write_to_png(texture, png.c_str());
    // Released before the status check, so the failure path does not leak it.
    cairo_surface_destroy(texture);
    if (status != CAIRO_STATUS_SUCCESS) {
        engine::log::write("art: cannot write %s: %s", png.c_str(), cairo_status_to_string(status));
        return false;
    }
    // The frame list is written only once the texture has been saved, so a failed PNG leaves no
    // new plist behind.
    const engine::PlistValue document = engine::PlistValue::makeDictionary({
        {"texture", engine::PlistValue::makeString(atlas.name + ".png")},
        {"frames", engine::PlistValue::makeDictionary(std::move(frames))},
    });
    std::ofstream plist(folder + "/" + atlas.name + ".plist", std::ios::binary);
    plist << engine::plist::serialize(document);
    return static_cast<bool>(plist);
}

bool writeLoosePicture(const Picture& picture, const std::string& folder) {
    // The name of a loose picture is a path, so it may bring sub-folders that have to exist before
    // the PNG is written.
    const std::filesystem::path path = std::filesystem::path(folder) / picture.name;
    std::filesystem::create_directories(path.parent_path());
    cairo_surface_t* surface = renderPicture(picture);
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.string().c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        engine::log::write("art: cannot write %s: %s", path.string().c_str(), cairo_status_to_string(status));
        return false;
    }
    return true;
}

}  // namespace art
