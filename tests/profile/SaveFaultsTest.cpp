// Saves that cannot be read, a folder held by another copy, and writes that fail.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <functional>

#include "ProfileFixture.h"
#include "profile/ProfileFile.h"

namespace {

using SaveFaults = ProfileFixture;
using ::testing::internal::CaptureStderr;
using ::testing::internal::GetCapturedStderr;

// A way to put something at the save path that cannot be read as a save. make returns false if the
// entry could not be created, so a failed setup is not taken for a passed case.
struct Unreadable {
    const char* name;
    std::function<bool(const std::string& path)> make;
};

// The entry's kind, size, mode and bytes: whatever a save over it would change.
std::string fingerprint(const std::string& path) {
    // lstat describes a link itself; stat would follow it and fail on the links used here.
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return "gone";
    // The inode number reveals a replacement by rename even when mode and size are the same.
    std::string print = std::to_string(info.st_mode) + "/" + std::to_string(info.st_size) + "/" +
                        std::to_string(info.st_ino);
    // readlink adds no terminating zero; the zeroed array and its spare byte supply it.
    char target[256] = {};
    if (S_ISLNK(info.st_mode) && readlink(path.c_str(), target, sizeof target - 1) > 0) print += target;
    return print;
}

class UnreadableSave : public ProfileFixture {
protected:
    // Launches over the save as it is, plays on, and checks the entry was left as it was.
    void expectNeverReplaced() {
        const std::string before = fingerprint(savePath());
        CaptureStderr();
        ZDEncrypt* store = launch();
        const std::string said = GetCapturedStderr();
        EXPECT_NE(said.find(savePath()), std::string::npos) << said;
        EXPECT_NE(said.find("will not be saved"), std::string::npos) << said;
        // The game goes on without saving instead of treating the profile as new and writing
        // defaults over it.
        EXPECT_FALSE(store->isSaving());

        store->setGoldCount(5);
        store->setCurChapterLvl(1);
        EXPECT_EQ(store->saveToFile(), 0);
        EXPECT_FALSE(store->flush());
        // Closing the store is one more chance to save, so the entry is compared after it.
        ZDEncrypt::destroyInstance();
        EXPECT_EQ(fingerprint(savePath()), before);
    }
};

TEST_F(UnreadableSave, ASaveThatIsNoFileIsNeverReplaced) {
    // The link to nothing is the delicate case: opening it reports a missing file, just as on a
    // first launch, yet the entry exists and has to be kept.
    const Unreadable cases[] = {
        {"a folder", [](const std::string& path) { return mkdir(path.c_str(), 0755) == 0; }},
        {"a fifo", [](const std::string& path) { return mkfifo(path.c_str(), 0644) == 0; }},
        {"a link to itself", [](const std::string& path) { return symlink("pic1.png", path.c_str()) == 0; }},
        {"a link to nothing", [](const std::string& path) { return symlink("gone/pic1.png", path.c_str()) == 0; }},
    };
    for (const Unreadable& unreadable : cases) {
        SCOPED_TRACE(unreadable.name);
        // Closes the previous case's store before the entry it was launched on is removed.
        ZDEncrypt::destroyInstance();
        std::filesystem::remove_all(savePath());
        ASSERT_TRUE(unreadable.make(savePath()));
        expectNeverReplaced();
    }
}

TEST_F(UnreadableSave, ASaveWithoutReadPermissionIsNeverReplaced) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads a file of mode 000; the links and the folder cover it";
    ProfileRecord record = ProfileRecord::makeNew(kMorning);
    record.curChapterLvl = 19;
    record.goldCount = 123456;
    writeRecord(record);
    ASSERT_EQ(chmod(savePath().c_str(), 0), 0);
    expectNeverReplaced();
    // Gives the permission back so that the test can look inside and find the old progress.
    ASSERT_EQ(chmod(savePath().c_str(), 0644), 0);
    EXPECT_EQ(fileRecord().goldCount, 123456);
}

TEST_F(SaveFaults, ASecondCopyOnTheSameFolderSavesNothing) {
    launch()->setGoldCount(40);
    // Finishes the save of 40 and frees the lock, which the test takes next.
    ZDEncrypt::destroyInstance();
    const std::vector<uint8_t> first = fileBytes();

    // The other copy holds the folder's lock.
    const std::string lockPath = m_folder + "/" + ProfileFile::kLockName;
    // A flock belongs to the opened descriptor, so this separate open blocks the store just as
    // another process would.
    const int other = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    CaptureStderr();
    ZDEncrypt* store = launch();
    const std::string said = GetCapturedStderr();
    EXPECT_NE(said.find(m_folder), std::string::npos) << said;
    EXPECT_NE(said.find("in use"), std::string::npos) << said;
    EXPECT_EQ(store->getGoldCount(), 40) << "the second copy still shows the progress";
    store->setGoldCount(41);
    EXPECT_FALSE(store->flush());
    ZDEncrypt::destroyInstance();
    EXPECT_EQ(fileBytes(), first);

    // Once the other copy is gone the folder is free again.
    close(other);
    // Closing the descriptor dropped the lock. The store tries for it at launch, so a new launch
    // is needed before saving works.
    store = launch();
    EXPECT_TRUE(store->isSaving());
    store->setGoldCount(42);
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(fileRecord().goldCount, 42);
}

// A file-size limit stands in for a full disk: the write fails with EFBIG, the last save stays.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // By default this signal ends the process; ignored, it lets the write return an error.
        signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limit = m_saved;
        // Lowers the soft limit alone. The hard limit stays, so the destructor may raise the soft
        // one again without special rights.
        limit.rlim_cur = bytes;
        m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_saved); }
    bool set() const { return m_set; }

private:
    rlimit m_saved{};
    bool m_set = false;
};

// Moves on by one character after a match, so overlapping matches are counted too.
size_t occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST_F(SaveFaults, FailingSavesAreToldOnceAndTheirEndToo) {
    ZDEncrypt* store = launch();
    store->setGoldCount(10);
    ASSERT_TRUE(store->flush());

    CaptureStderr();
    {
        // A save needs 892 bytes, so none fits under this limit. It ends with the block, before
        // gold is set to 14.
        FileSizeLimit limit(100);
        ASSERT_TRUE(limit.set());
        // Three saves fail in a row, yet the message must appear once.
        for (int gold = 11; gold < 14; ++gold) {
            store->setGoldCount(gold);
            EXPECT_FALSE(store->flush());
        }
        EXPECT_EQ(fileRecord().goldCount, 10) << "the last good save stays whole";
    }
    store->setGoldCount(14);
    EXPECT_TRUE(store->flush());
    // A second good save, to show that the recovery is not announced again.
    store->setGoldCount(15);
    EXPECT_TRUE(store->flush());
    const std::string said = GetCapturedStderr();
    EXPECT_EQ(occurrences(said, "cannot save"), 1u) << said;
    EXPECT_NE(said.find(strerror(EFBIG)), std::string::npos) << said;
    EXPECT_EQ(occurrences(said, "saved again"), 1u) << said;
    EXPECT_EQ(fileRecord().goldCount, 15);
}

}  // namespace
