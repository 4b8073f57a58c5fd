/*
 * Checks both builds of QM_ASSERT: switched on, a false condition aborts and prints file, line and
 * condition text, while a true one runs once; switched off, it never runs.
 */
#include <gtest/gtest.h>

#include "engine/platform/Assert.h"

namespace {

#if defined(QM_ASSERTS) && QM_ASSERTS

TEST(AssertDeathTest, ABrokenPromiseNamesItselfAndAborts) {
    const int answer = 42;
    EXPECT_DEATH(QM_ASSERT(answer == 41), "AssertTest.cpp:[0-9]+: QM_ASSERT\\(answer == 41\\) failed");
}

TEST(AssertTest, AKeptPromiseEvaluatesOnceAndGoesOn) {
    int checks = 0;
    QM_ASSERT(++checks == 1);
    EXPECT_EQ(checks, 1);
}

#else

TEST(AssertTest, ReleaseBuildsDoNotEvaluateTheCondition) {
    int checks = 0;
    QM_ASSERT(++checks == 5);
    EXPECT_EQ(checks, 0);
}

#endif

}  // namespace
