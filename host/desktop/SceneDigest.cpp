/*
 * Folds a node tree into one hash and counts its nodes. digestOf() seeds the hash, and visit()
 * feeds it a node's own values before those of its children, in list order, so reordering siblings
 * or fields changes the result. A null root gives the bare seed and a count of zero.
 */
#include "SceneDigest.h"

#include <cstring>

#include "engine/core/Node.h"
#include "engine/render/Sprite.h"

namespace {

constexpr uint64_t kFnvOffset = 1469598103934665603ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

void mix(uint64_t& hash, const void* bytes, size_t count) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < count; ++i) hash = (hash ^ p[i]) * kFnvPrime;
}

void mixFloat(uint64_t& hash, float value) {
    if (value == 0.0f) value = 0.0f;  // -0 and +0 draw the same
    mix(hash, &value, sizeof value);
}

void visit(const engine::Node* node, SceneDigest& digest) {
    ++digest.nodes;
    uint64_t& h = digest.hash;
    const engine::Vec2 position = node->getPosition();
    mixFloat(h, position.x);
    mixFloat(h, position.y);
    mixFloat(h, node->getScaleX());
    mixFloat(h, node->getScaleY());
    mixFloat(h, node->getRotation());
    const engine::Size size = node->getContentSize();
    mixFloat(h, size.width);
    mixFloat(h, size.height);
    const unsigned char flags[] = {static_cast<unsigned char>(node->isVisible()), node->getOpacity()};
    mix(h, flags, sizeof flags);
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(node)) {
        const engine::Rect& rect = sprite->getTextureRect();
        mixFloat(h, rect.origin.x);
        mixFloat(h, rect.origin.y);
        mixFloat(h, rect.size.width);
        mixFloat(h, rect.size.height);
    }
    const size_t children = node->getChildren().size();
    // The count makes the tree's shape part of the hash: without it, a parent with two leaves and
    // a chain of three nodes holding the same values would feed in the same bytes.
    mix(h, &children, sizeof children);
    for (const engine::Node* child : node->getChildren()) visit(child, digest);
}

}  // namespace

SceneDigest digestOf(const engine::Node* root) {
    SceneDigest digest;
    digest.hash = kFnvOffset;
    if (root) visit(root, digest);
    return digest;
}
