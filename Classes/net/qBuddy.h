#pragma once
// Buddy allocator state over a complete binary tree of unit counts.
// Word 0 is the unit count n (a power of two); words 1 .. 2n-1 are the nodes breadth-first, each
// holding the largest free block (in units) of its subtree.
#include <cstdint>

struct qBuddy;

uint32_t qFixSize(uint32_t value);

qBuddy* qBuddy_new(int units);
void qBuddy_destroy(qBuddy* tree);
// Offset in units of a block of at least `units` units, or -1.
int qBuddy_alloc(qBuddy* tree, int units);
void qBuddy_free(qBuddy* tree, int offset);
// Units held by the block allocated at offset; 0 when none is.
int qBuddy_size(qBuddy* tree, int offset);
void qBuddy_clear(qBuddy* tree);
// Logs one character per unit: '*' allocated, '_' free.
void qBuddy_dump(qBuddy* tree);
// Largest free block, in units.
int qBuddy_rootFree(const qBuddy* tree);
