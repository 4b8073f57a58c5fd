#pragma once
// A fingerprint of what the running scene shows: every node's place, size, turn, visibility,
// opacity and, for sprites, the texture rectangle. Two runs that end on the same digest ended on
// the same picture state, without comparing pixels.
#include <cstddef>
#include <cstdint>

namespace engine {
class Node;
}

struct SceneDigest {
    uint64_t hash = 0;
    size_t nodes = 0;
};

SceneDigest digestOf(const engine::Node* root);
