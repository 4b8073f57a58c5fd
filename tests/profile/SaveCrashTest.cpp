#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <random>

#include "ProfileFixture.h"

namespace {

using SaveCrash = ProfileFixture;

// A game killed at any moment leaves the old or the new profile, never a torn or empty one, and
// never one older than its last flush. The saver thread writes while the game changes the record
// as fast as it can, so the kill lands in every part of a write, and in the coalescing between.
TEST_F(SaveCrash, KilledGameLeavesAWholeProfile) {
    launch();
    const ProfileRecord baseline = fileRecord();
    // The child opens its own store: a saver thread does not cross a fork.
    ZDEncrypt::destroyInstance();
    std::mt19937 pause(2024);
    int32_t lastGold = 0;
    for (int round = 0; round < 150; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            ZDEncrypt* store = launch();
            store->setGoldCount(lastGold + 1);
            if (!store->flush()) _exit(1);
            char go = 1;
            if (write(ready[1], &go, 1) != 1) _exit(1);
            for (int32_t gold = lastGold + 2;; ++gold) store->setGoldCount(gold);
        }
        close(ready[1]);
        // Once the first save is done, the kill lands at a random point of a later one.
        char go = 0;
        ssize_t started = read(ready[0], &go, 1);
        close(ready[0]);
        usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(pause));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_EQ(started, 1);
        ASSERT_TRUE(WIFSIGNALED(status));

        std::vector<uint8_t> file = fileBytes();
        ASSERT_EQ(file.size(), ProfileRecord::kBytes) << "round " << round;
        ProfileRecord onDisk = fileRecord();
        ASSERT_GT(onDisk.goldCount, lastGold) << "round " << round << ": the flushed save was rolled back";
        ProfileRecord expected = baseline;
        expected.goldCount = onDisk.goldCount;
        ASSERT_EQ(std::memcmp(&expected, &onDisk, sizeof onDisk), 0) << "round " << round;
        lastGold = onDisk.goldCount;
    }

    // Temporary files of killed saves are swept at the next launch; the profile is the last save.
    ZDEncrypt* store = launch();
    EXPECT_EQ(store->getGoldCount(), lastGold);
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{"pic1.png", "pic1.png.lock"}));
}

}  // namespace
