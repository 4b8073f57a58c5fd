/*
 * Gives each profile test its own folder, a pinned clock and a fixed random seed, and lets it
 * restart the store and inspect the save file. Launching destroys the current store and loads a
 * new one from disk, as an app restart would. File access flushes the open store first. Records
 * pass through the same scramble call in both directions, so applying it twice must restore the
 * plain bytes.
 */
#include "ProfileFixture.h"

#include <dirent.h>
#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/platform/Files.h"
#include "engine/platform/WallClock.h"
#include "profile/ProfileFile.h"

void ProfileFixture::SetUp() {
    // If this fails, SetUp returns at once and the test body is skipped.
    ASSERT_TRUE(m_temp.valid());
    m_folder = m_temp.path();
    engine::Files::instance().setWritableFolder(m_folder);
    engine::WallClock::pin(kMorning);
    srand48(7);
    ZDEncrypt::destroyInstance();
}

void ProfileFixture::TearDown() {
    ZDEncrypt::destroyInstance();
    engine::WallClock::unpin();
}

// Pointers from an earlier launch must not be used after this. The flag argument is optional.
ZDEncrypt* ProfileFixture::launch(bool* fileWasRead) {
    ZDEncrypt::destroyInstance();
    ZDEncrypt* store = ZDEncrypt::getInstance();
    bool read = store->initFromFile();
    if (fileWasRead) *fileWasRead = read;
    return store;
}

std::vector<uint8_t> ProfileFixture::fileBytes() const {
    ZDEncrypt::flushIfOpen();
    std::ifstream in(savePath(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

ProfileRecord ProfileFixture::fileRecord() const {
    std::vector<uint8_t> bytes = fileBytes();
    ProfileRecord record;
    std::memset(&record, 0, sizeof record);
    // ASSERT cannot be used in a function that returns a value, so a wrong size is reported here
    // and an all-zero record is returned.
    EXPECT_EQ(bytes.size(), ProfileRecord::kBytes);
    if (bytes.size() != ProfileRecord::kBytes) return record;
    ProfileFile::scramble(bytes.data(), bytes.size());
    std::memcpy(&record, bytes.data(), sizeof record);
    return record;
}

void ProfileFixture::writeBytes(const std::vector<uint8_t>& bytes) const {
    // Flushing first keeps an older pending write from landing on top of these bytes later. A
    // store that is already open does not reread them; that takes a launch().
    ZDEncrypt::flushIfOpen();
    std::ofstream out(savePath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void ProfileFixture::writeRecord(const ProfileRecord& record) const { writeBytes(scrambled(record)); }

std::vector<uint8_t> ProfileFixture::scrambled(const ProfileRecord& record) {
    const auto* plain = reinterpret_cast<const uint8_t*>(&record);
    std::vector<uint8_t> bytes(plain, plain + sizeof record);
    ProfileFile::scramble(bytes.data(), bytes.size());
    return bytes;
}

std::vector<std::string> ProfileFixture::folderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified, so the names are sorted to make comparisons stable.
    std::sort(names.begin(), names.end());
    return names;
}
