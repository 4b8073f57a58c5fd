/*
 * Paints a small picture atlas from formulas and registers a sprite frame for each cell. cells()
 * is the one list behind both the painting and the published names. A shape function is asked
 * about points in its cell's unit square; it answers whether the point is covered and sets the
 * colour if so. loadShowcaseAtlas() averages those answers into pixels, makes the texture and then
 * cuts the frames from it.
 */
#include "ShowcaseAtlas.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/platform/Log.h"
#include "engine/render/FrameCatalog.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureStore.h"

using namespace engine;

namespace {

constexpr int kAtlasWidth = 256;
constexpr int kAtlasHeight = 128;
constexpr float kPi = 3.14159265f;

struct Colour {
    float r, g, b;
};

// Shape coverage at a point of the unit square (0..1, y down) and the colour there.
using Shape = std::function<bool(float x, float y, Colour& colour)>;

// Position and size are in atlas pixels. A cell must lie wholly inside 256 by 128, because the
// painting loop writes to its pixels without checking bounds.
struct Cell {
    std::string name;
    int x, y, w, h;
    Shape shape;
};

// Clamps t, so callers may pass values beyond 0 to 1; orb() relies on this far from its highlight.
Colour mix(Colour a, Colour b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

const Colour kAmber{1.0f, 0.72f, 0.22f}, kCoral{0.96f, 0.38f, 0.36f}, kTeal{0.18f, 0.72f, 0.68f},
    kSky{0.40f, 0.66f, 0.98f}, kPlum{0.56f, 0.34f, 0.78f}, kCream{1.0f, 0.96f, 0.86f}, kInk{0.12f, 0.13f, 0.22f};

bool orb(float x, float y, Colour& c) {
    const float dx = x - 0.5f, dy = y - 0.5f, r = std::sqrt(dx * dx + dy * dy);
    if (r > 0.46f) return false;
    // Distance from a highlight up and left of the centre. The colour is full coral from about
    // 0.42 away, and the rim beyond radius 0.40 is ink.
    const float light = std::sqrt((x - 0.36f) * (x - 0.36f) + (y - 0.34f) * (y - 0.34f));
    c = r > 0.40f ? kInk : mix(kCream, kCoral, light * 2.4f);
    return true;
}

bool star(float x, float y, Colour& c) {
    const float dx = x - 0.5f, dy = 0.5f - y, r = std::sqrt(dx * dx + dy * dy);
    const float angle = std::atan2(dy, dx) + kPi / 2;
    // Position within one fifth of the turn, from 0 to 1. The added full turn keeps fmod's input
    // positive, since angle can be as low as minus a quarter turn. At 0.25 the edge below is 0.2 +
    // 0.28 * 0.5 = 0.34.
    const float spike = std::fmod(angle + 2 * kPi, 2 * kPi / 5) / (2 * kPi / 5);
    // Tips at the ends of each fifth reach 0.48, the notches between them 0.2.
    const float edge = 0.2f + 0.28f * std::fabs(spike - 0.5f) * 2;
    if (r > edge) return false;
    c = r > edge - 0.05f ? kInk : mix(kAmber, kCream, 1 - r * 3);
    return true;
}

bool gem(float x, float y, Colour& c) {
    // Adding the two distances, not their squares, makes the outline a diamond.
    const float d = std::fabs(x - 0.5f) + std::fabs(y - 0.5f);
    if (d > 0.47f) return false;
    if (d > 0.41f) c = kInk;
    else c = x < 0.5f ? (y < 0.5f ? kSky : kTeal) : (y < 0.5f ? kCream : kSky);
    return true;
}

bool ring(float x, float y, Colour& c) {
    const float dx = x - 0.5f, dy = y - 0.5f, r = std::sqrt(dx * dx + dy * dy);
    if (r > 0.47f || r < 0.26f) return false;
    // The angle is mapped to 0 to 1 around the ring, so plum meets coral in a hard seam on the
    // left.
    c = mix(kPlum, kCoral, (std::atan2(dy, dx) + kPi) / (2 * kPi));
    return true;
}

bool tile(float x, float y, Colour& c) {
    const bool odd = (static_cast<int>(x * 4) + static_cast<int>(y * 4)) % 2 != 0;
    c = odd ? kTeal : kCream;
    return true;
}

Shape button(Colour face) {
    return [face](float x, float y, Colour& c) {
        // Rounded box in a cell 3.2 units wide and 1 high: signed distance to its edge.
        constexpr float kRadius = 0.3f;
        // Width is stretched to 3.2 to match the 128 by 40 cell, which keeps the corners round. At
        // the centre qx is -1.26 and qy -0.16, so the distance is -0.16 - 0.3 = -0.46, exactly the
        // half height.
        const float qx = std::fabs(x * 3.2f - 1.6f) - (1.56f - kRadius);
        const float qy = std::fabs(y - 0.5f) - (0.46f - kRadius);
        const float outside = std::sqrt(std::max(qx, 0.f) * std::max(qx, 0.f) + std::max(qy, 0.f) * std::max(qy, 0.f));
        const float distance = outside + std::min(std::max(qx, qy), 0.f) - kRadius;
        if (distance > 0) return false;
        c = distance > -0.07f ? kInk : mix(face, kInk, y * 0.35f);
        return true;
    };
}

std::vector<Cell> cells() {
    // Two empty pixels between cells so smooth sampling never picks up a neighbour.
    return {
        {"orb", 0, 0, 32, 32, orb},     {"star", 34, 0, 32, 32, star},   {"gem", 68, 0, 32, 32, gem},
        {"ring", 102, 0, 32, 32, ring}, {"tile", 136, 0, 16, 16, tile},  {"button", 0, 36, 128, 40, button(kAmber)},
        {"button-down", 0, 80, 128, 40, button(kCoral)},
    };
}

}  // namespace

const std::vector<std::string>& showcaseFrameNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Cell& cell : cells()) out.push_back(cell.name);
        return out;
    }();
    return names;
}

bool loadShowcaseAtlas() {
    Image image;
    image.width = kAtlasWidth;
    image.height = kAtlasHeight;
    image.rgba.assign(static_cast<size_t>(kAtlasWidth) * kAtlasHeight * 4, 0);
    const std::vector<Cell> all = cells();
    for (const Cell& cell : all) {
        for (int py = 0; py < cell.h; ++py) {
            for (int px = 0; px < cell.w; ++px) {
                // 4x4 samples per pixel for smooth edges.
                float r = 0, g = 0, b = 0, covered = 0;
                for (int s = 0; s < 16; ++s) {
                    Colour c{};
                    // Samples sit at the middles of a 4 by 4 grid: s = 5 lies 0.375 of a pixel in
                    // from the left and from the top.
                    const float x = (px + (s % 4 + 0.5f) / 4) / cell.w, y = (py + (s / 4 + 0.5f) / 4) / cell.h;
                    if (!cell.shape(x, y, c)) continue;
                    r += c.r;
                    g += c.g;
                    b += c.b;
                    covered += 1;
                }
                // Leaves the pixel transparent and avoids dividing by zero below.
                if (covered == 0) continue;
                uint8_t* out = image.rgba.data() + (static_cast<size_t>(cell.y + py) * kAtlasWidth + cell.x + px) * 4;
                // Colour is averaged over the covered samples only, so edges do not darken; alpha
                // alone carries the coverage. With 8 of 16 covered, alpha is 127.
                out[0] = static_cast<uint8_t>(r / covered * 255);
                out[1] = static_cast<uint8_t>(g / covered * 255);
                out[2] = static_cast<uint8_t>(b / covered * 255);
                out[3] = static_cast<uint8_t>(covered / 16 * 255);
            }
        }
    }
    Texture* texture = Texture::createWithImage(std::move(image));
    if (!texture) {
        log::write("Showcase: the atlas texture could not be made");
        return false;
    }
    TextureStore::shared().add("showcase/atlas", texture);
    for (const Cell& cell : all)
        FrameCatalog::shared().addFrame(
            SpriteFrame::create(texture, Rect(static_cast<float>(cell.x), static_cast<float>(cell.y),
                                              static_cast<float>(cell.w), static_cast<float>(cell.h))),
            "showcase/" + cell.name);
    return true;
}
