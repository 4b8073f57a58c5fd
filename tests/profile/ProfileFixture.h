#pragma once
// A temporary writable folder, a pinned clock and launches of the profile store in it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "profile/ProfileRecord.h"
#include "profile/ZDEncrypt.h"

inline constexpr int32_t kToday = 20000;  // 2024-10-04
inline constexpr int64_t kDaySeconds = 86400;
inline constexpr int64_t kMorning = kToday * kDaySeconds + 8 * 3600;

class ProfileFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // What the loading scene does: a fresh store that reads the save file.
    ZDEncrypt* launch(bool* fileWasRead = nullptr);

    std::string savePath() const { return m_folder + "/pic1.png"; }
    std::vector<uint8_t> fileBytes() const;
    // The save file unscrambled; fails the test unless it is exactly 892 bytes.
    ProfileRecord fileRecord() const;
    void writeBytes(const std::vector<uint8_t>& bytes) const;
    void writeRecord(const ProfileRecord& record) const;
    static std::vector<uint8_t> scrambled(const ProfileRecord& record);
    std::vector<std::string> folderEntries() const;

    TempFolder m_temp{"quillmoor-profile"};
    std::string m_folder;
};
