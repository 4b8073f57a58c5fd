/* Preloaded into a program under measurement (LD_PRELOAD): counts every malloc, calloc, realloc
 * and aligned allocation of the whole process, drivers and libraries included, and notes when the
 * first frame is presented. Between the swaps numbered QM_PROBE_FROM and QM_PROBE_TO (when set) it
 * also counts what each frame allocated, swap to swap. At exit it writes to the file named by
 * QM_PROBE_OUT:
 *   allocations <count>
 *   first_present_ns <CLOCK_MONOTONIC of the first SDL_GL_SwapWindow, or 0>
 *   window_allocations <allocations between the two swaps>
 *   window_frames <frames between them>
 *   window_worst_frame <the most one frame of them allocated>
 *   window_longest_frame_ns <the longest time from one swap to the next among them> */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

extern void* __libc_malloc(size_t size);
extern void* __libc_calloc(size_t count, size_t size);
extern void* __libc_realloc(void* pointer, size_t size);
extern void* __libc_memalign(size_t alignment, size_t size);

static atomic_ullong allocations;
static atomic_llong firstPresent;
/* Swaps happen on one thread; only the counter above is shared. */
static long swaps, windowFrom = -1, windowTo = -1;
static unsigned long long lastAtSwap, windowStart, windowEnd, worstFrame;
static long long lastSwapNs, longestFrameNs;

static long long monotonicNs(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

void* malloc(size_t size) {
    atomic_fetch_add_explicit(&allocations, 1, memory_order_relaxed);
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
    atomic_fetch_add_explicit(&allocations, 1, memory_order_relaxed);
    return __libc_calloc(count, size);
}

void* realloc(void* pointer, size_t size) {
    atomic_fetch_add_explicit(&allocations, 1, memory_order_relaxed);
    return __libc_realloc(pointer, size);
}

void* memalign(size_t alignment, size_t size) {
    atomic_fetch_add_explicit(&allocations, 1, memory_order_relaxed);
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) { return memalign(alignment, size); }

int posix_memalign(void** out, size_t alignment, size_t size) {
    void* pointer = memalign(alignment, size);
    if (!pointer) return 12; /* ENOMEM */
    *out = pointer;
    return 0;
}

typedef void (*SwapFunction)(void*);

void SDL_GL_SwapWindow(void* window) {
    static SwapFunction next;
    if (!next) next = (SwapFunction)dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    next(window);
    if (windowFrom < 0) {
        const char* from = getenv("QM_PROBE_FROM");
        const char* to = getenv("QM_PROBE_TO");
        windowFrom = from ? atol(from) : 0;
        windowTo = to ? atol(to) : 0;
    }
    const unsigned long long now = atomic_load(&allocations);
    const long long swapNs = monotonicNs();
    ++swaps;
    if (swaps > windowFrom && swaps <= windowTo) {
        if (now - lastAtSwap > worstFrame) worstFrame = now - lastAtSwap;
        if (swapNs - lastSwapNs > longestFrameNs) longestFrameNs = swapNs - lastSwapNs;
    }
    lastSwapNs = swapNs;
    if (swaps == windowFrom) windowStart = now;
    if (swaps == windowTo) windowEnd = now;
    lastAtSwap = now;
    if (atomic_load(&firstPresent) == 0) {
        long long expected = 0;
        atomic_compare_exchange_strong(&firstPresent, &expected, swapNs);
    }
}

__attribute__((destructor)) static void writeReport(void) {
    const char* path = getenv("QM_PROBE_OUT");
    if (!path) return;
    FILE* out = fopen(path, "w");
    if (!out) return;
    fprintf(out, "allocations %llu\nfirst_present_ns %lld\n", (unsigned long long)atomic_load(&allocations),
            (long long)atomic_load(&firstPresent));
    if (windowEnd > 0)
        fprintf(out, "window_allocations %llu\nwindow_frames %ld\nwindow_worst_frame %llu\nwindow_longest_frame_ns %lld\n",
                windowEnd - windowStart, windowTo - windowFrom, worstFrame, longestFrameNs);
    fclose(out);
}
