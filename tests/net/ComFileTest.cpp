/*
 * Checks saving, reading, measuring and removing files by name. The fixture points the shared
 * writable folder at a temporary one for each test and puts the old folder back afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "TempFolder.h"
#include "engine/platform/Files.h"
#include "net/qComFile.h"

namespace {

class ComFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_folder.valid());
        // Remembered before it is replaced, since the setting is shared by the whole process.
        m_previous = engine::Files::instance().writableFolder();
        engine::Files::instance().setWritableFolder(m_folder.folder());
    }
    void TearDown() override {
        engine::Files::instance().setWritableFolder(m_previous);
    }
    TempFolder m_folder{"qm-net-files"};
    std::string m_previous;
};

TEST_F(ComFileTest, SavedFileReadsBackWhole) {
    // The zero in the middle shows that sizes are used, not string lengths: 12 bytes must come
    // back, where strlen would stop at 5.
    const char data[] = "hello\0bytes";
    ASSERT_TRUE(COM_saveToFile("blob", data, sizeof data));
    EXPECT_EQ(COM_getFileSize("blob"), sizeof data);
    uint32_t size = 0;
    char* block = COM_readFile("blob", "rb", &size);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(size, sizeof data);
    EXPECT_EQ(memcmp(block, data, sizeof data), 0);
    free(block);
    EXPECT_EQ(COM_readFile("blob", nullptr, &size), nullptr);
    EXPECT_EQ(COM_readFile("missing", "rb", &size), nullptr);
    EXPECT_EQ(COM_getFileSize("missing"), 0u);
}

TEST_F(ComFileTest, BufferOneByteTooSmallReadsNothing) {
    const char data[] = "0123456789";
    ASSERT_TRUE(COM_saveToFile("blob", data, 10));
    char buffer[10];
    memset(buffer, 'x', sizeof buffer);
    // An arbitrary mark; a refused read must leave it, and the buffer of x characters, unchanged.
    uint32_t size = 77;
    // The file has 10 bytes and the stated capacity is 9.
    EXPECT_FALSE(COM_readFileToBuffer(buffer, 9, "blob", "rb", &size));
    EXPECT_EQ(size, 77u);
    EXPECT_EQ(std::string(buffer, 10), std::string(10, 'x'));
    EXPECT_TRUE(COM_readFileToBuffer(buffer, 10, "blob", "rb", &size));
    EXPECT_EQ(size, 10u);
    EXPECT_EQ(std::string(buffer, 10), "0123456789");
    EXPECT_TRUE(COM_removeFile("blob"));
    EXPECT_FALSE(COM_readFileToBuffer(buffer, 10, "blob", "rb", &size));
}

}  // namespace
