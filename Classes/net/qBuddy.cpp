/*
 * Hands out power-of-two blocks of units by keeping, for each tree node, the largest free block
 * below it. Taking a block sets its node to 0 and leaves the nodes beneath alone; freeing restores
 * the node's size. Both then walk up to the root to refresh the parents, and the lookups rely on
 * that marking. Only offsets are managed here, so the memory they refer to belongs to the caller,
 * and nothing here locks.
 */
#include "net/qBuddy.h"

#include <bit>
#include <cstdlib>
#include <string>

#include "engine/platform/Log.h"

namespace {

// The tree is one block of words; qBuddy only names it.
uint32_t* words(qBuddy* tree) { return reinterpret_cast<uint32_t*>(tree); }
const uint32_t* words(const qBuddy* tree) { return reinterpret_cast<const uint32_t*>(tree); }

bool isPowerOfTwo(uint32_t value) { return value != 0 && (value & (value - 1)) == 0; }

uint32_t unitCount(const qBuddy* tree) { return words(tree)[0]; }
uint32_t* nodes(qBuddy* tree) { return words(tree) + 1; }
const uint32_t* nodes(const qBuddy* tree) { return words(tree) + 1; }

void buildNodes(qBuddy* tree) {
    const uint32_t n = unitCount(tree);
    uint32_t size = 2 * n;
    // The size halves at each index where a new level begins. For n = 4 the nodes become 4, 2, 2,
    // 1, 1, 1, 1.
    for (uint32_t i = 0; i + 1 < 2 * n; ++i) {
        if (isPowerOfTwo(i + 1)) size /= 2;
        nodes(tree)[i] = size;
    }
}

uint32_t larger(uint32_t a, uint32_t b) { return a > b ? a : b; }

// Node index and size of the allocated block that covers `offset`, or false.
bool findAllocated(qBuddy* tree, int offset, uint32_t& index, uint32_t& size) {
    const uint32_t n = unitCount(tree);
    if (offset < 0 || uint32_t(offset) >= n) return false;
    index = uint32_t(offset) + n - 1;
    size = 1;
    // Climbs from the unit's leaf to the first node holding 0, which is the block itself because
    // nodes under it keep their values. With n = 4 and a two-unit block at 2, offset 3 starts at
    // node 6 and stops at node 2 with size 2.
    while (nodes(tree)[index] != 0) {
        if (index == 0) return false;
        index = (index - 1) / 2;
        size *= 2;
    }
    return true;
}

}  // namespace

uint32_t qFixSize(uint32_t value) {
    if (value <= 1) return 1;
    // Stepping down first keeps exact powers as they are: 8 becomes 7, fills to 7 and returns 8,
    // while 5 becomes 4, fills to 7 and also returns 8.
    --value;
    value |= value >> 1;
    value |= value >> 2;
    value |= value >> 4;
    value |= value >> 8;
    value |= value >> 16;
    return value + 1;
}

qBuddy* qBuddy_new(int units) {
    if (units <= 0 || !isPowerOfTwo(uint32_t(units))) return nullptr;
    // One word for the count plus 2n - 1 nodes.
    auto* tree = static_cast<qBuddy*>(malloc(sizeof(uint32_t) * 2 * size_t(units)));
    if (!tree) return nullptr;
    words(tree)[0] = uint32_t(units);
    buildNodes(tree);
    return tree;
}

void qBuddy_destroy(qBuddy* tree) { free(tree); }

int qBuddy_alloc(qBuddy* tree, int units) {
    if (!tree) return -1;
    uint32_t wanted = units <= 0 ? 1 : uint32_t(units);
    if (nodes(tree)[0] < wanted) return -1;
    wanted = qFixSize(wanted);
    if (nodes(tree)[0] < wanted) return -1;
    uint32_t index = 0;
    uint32_t size = unitCount(tree);
    while (size != wanted) {
        const uint32_t left = 2 * index + 1;
        // The current node always has room for the request, so when the left child is too small
        // the right one must fit. Left is preferred when both do.
        index = nodes(tree)[left] >= wanted ? left : left + 1;
        size /= 2;
    }
    nodes(tree)[index] = 0;
    // For n = 4, node 2 at size 2 gives 3 * 2 - 4 = 2.
    const int offset = int((index + 1) * size - unitCount(tree));
    // Above the first parent that keeps its value nothing changes.
    while (index != 0) {
        index = (index - 1) / 2;
        const uint32_t value = larger(nodes(tree)[2 * index + 1], nodes(tree)[2 * index + 2]);
        if (nodes(tree)[index] == value) break;
        nodes(tree)[index] = value;
    }
    return offset;
}

int qBuddy_free(qBuddy* tree, int offset) {
    if (!tree) return 0;
    uint32_t index, size;
    if (!findAllocated(tree, offset, index, size)) return 0;
    const int freed = int(size);
    nodes(tree)[index] = size;
    while (index != 0) {
        index = (index - 1) / 2;
        size *= 2;
        const uint32_t left = nodes(tree)[2 * index + 1];
        const uint32_t right = nodes(tree)[2 * index + 2];
        // Each half holds at most size / 2, so the sum reaches size only when both are wholly
        // free, and they merge. At size 4, halves of 2 and 2 give 4, but 2 and 1 give 2.
        const uint32_t value = left + right == size ? size : larger(left, right);
        if (nodes(tree)[index] == value) break;
        nodes(tree)[index] = value;
    }
    return freed;
}

int qBuddy_size(qBuddy* tree, int offset) {
    if (!tree) return 0;
    uint32_t index, size;
    return findAllocated(tree, offset, index, size) ? int(size) : 0;
}

bool qBuddy_isAllocated(const qBuddy* tree, int offset, int units) {
    if (!tree || offset < 0 || units <= 0 || !isPowerOfTwo(uint32_t(units))) return false;
    const uint32_t n = unitCount(tree);
    const uint32_t size = uint32_t(units);
    // A block starts at a multiple of its own size, so other offsets cannot match.
    if (uint32_t(offset) >= n || size > n || (uint32_t(offset) & (size - 1)) != 0) return false;
    // Goes straight to the node for this offset and size: with n = 4, offset 2 and two units, (6
    // >> 1) - 1 = 2.
    const uint32_t index = ((uint32_t(offset) + n) >> std::countr_zero(size)) - 1;
    // A taken block holds 0 over a free subtree; a node whose whole subtree is taken by smaller
    // blocks holds 0 over children holding 0.
    return nodes(tree)[index] == 0 && (size == 1 || nodes(tree)[2 * index + 1] != 0);
}

void qBuddy_clear(qBuddy* tree) {
    // Forgets all blocks at once; offsets handed out earlier must no longer be used.
    if (tree) buildNodes(tree);
}

int qBuddy_rootFree(const qBuddy* tree) { return tree ? int(words(tree)[1]) : 0; }

void qBuddy_dump(qBuddy* tree) {
    if (!tree) {
        engine::log::write("qBuddy_dump: (struct qBuddy*)self == NULL");
        return;
    }
    const uint32_t n = unitCount(tree);
    if (n > 64) {
        engine::log::write("qBuddy_dump: (struct qBuddy*)self is too big to dump");
        return;
    }
    std::string line(n, '_');
    // Walk every node; a node holding 0 that is not under another allocated node marks its units.
    for (uint32_t index = 0; index + 1 < 2 * n; ++index) {
        if (nodes(tree)[index] != 0) continue;
        uint32_t depthSize = n;
        // Halves once per level below the root, giving the units this node spans.
        for (uint32_t i = index + 1; i > 1; i /= 2) depthSize /= 2;
        const uint32_t first = (index + 1) * depthSize - n;
        for (uint32_t u = 0; u < depthSize; ++u) line[first + u] = '*';
    }
    engine::log::write("%s", line.c_str());
}
