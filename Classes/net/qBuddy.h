#pragma once
// Buddy allocator state over a complete binary tree of unit counts.
// Word 0 is the unit count n (a power of two); words 1 .. 2n-1 are the nodes breadth-first, each
// holding the largest free block (in units) of its subtree.
#include <cstdint>

struct qBuddy;

// The smallest power of two that holds value (1 for 0 and 1; 0 past 2^31).
uint32_t qFixSize(uint32_t value);

qBuddy* qBuddy_new(int units);
void qBuddy_destroy(qBuddy* tree);
// Offset in units of a block of at least `units` units (rounded up to a power of two), or -1.
int qBuddy_alloc(qBuddy* tree, int units);
// Frees the block allocated at offset and answers its size in units; 0 (and nothing changes)
// when none is allocated there.
int qBuddy_free(qBuddy* tree, int offset);
// Whether a block of exactly `units` units (a power of two) is allocated at offset; no walk.
bool qBuddy_isAllocated(const qBuddy* tree, int offset, int units);
// Units held by the block allocated at offset; 0 when none is.
int qBuddy_size(qBuddy* tree, int offset);
void qBuddy_clear(qBuddy* tree);
// Logs one character per unit: '*' allocated, '_' free.
void qBuddy_dump(qBuddy* tree);
// Largest free block, in units.
int qBuddy_rootFree(const qBuddy* tree);
