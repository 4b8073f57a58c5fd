/*
 * Reports a broken QM_ASSERT on stderr first, then through the log and its listeners, and aborts
 * the process.
 */
#include "engine/platform/Assert.h"

#include <cstdio>
#include <cstdlib>

#include "engine/platform/Log.h"

namespace engine {

void assertFailed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: QM_ASSERT(%s) failed\n", file, line, condition);
    log::write("%s:%d: QM_ASSERT(%s) failed", file, line, condition);
    std::abort();
}

}  // namespace engine
