#pragma once
// Packs the frames of one atlas into a texture and writes it with its frame list.
#include <string>
#include <vector>

#include "core/Catalog.h"

namespace art {

struct Placement {
    const Picture* picture = nullptr;
    int x = 0, y = 0;  // top-left corner in the texture, y from the top
};

struct PackedAtlas {
    std::string name;
    int width = 0, height = 0;
    std::vector<Placement> placements;
};

// Textures stay 2048 wide and grow downwards; 4096 is the largest side every target GPU takes.
constexpr int kAtlasWidth = 2048;
constexpr int kMaxAtlasHeight = 4096;

// Packs with a gap between frames so linear filtering never bleeds a neighbour in.
// Returns false (and logs) when the frames do not fit in kAtlasWidth x kMaxAtlasHeight.
bool packAtlas(const std::string& name, const std::vector<const Picture*>& frames, PackedAtlas& out);

// Writes NAME.png and NAME.plist into the folder.
bool writeAtlas(const PackedAtlas& atlas, const std::string& folder);

// Writes a loose picture at folder/path, creating its sub-folder.
bool writeLoosePicture(const Picture& picture, const std::string& folder);

}  // namespace art
