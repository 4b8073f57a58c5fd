#pragma once
// For the game's scene suites (they link qm_game): the game's atlases, a new player's save file
// and that file read back as the game would read it, and a fixture that draws on the offscreen
// GL context.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/PngWriter.h"
#include "engine/render/FrameCatalog.h"
#include "engine/render/GlRenderer.h"
#include "engine/window/SdlGlWindow.h"
#include "profile/ProfileRecord.h"
#include "profile/ZDEncrypt.h"

namespace qmtest {

// The three atlases the battle and the menus draw from; fails the test at one without frames.
inline void loadGameAtlases() {
    for (const char* atlas : {"pic0.plist", "pic2.plist", "pic3.plist"})
        ASSERT_GT(engine::FrameCatalog::shared().addFramesFromList(atlas), 0) << atlas;
}

// A new player's profile, as after the first launch: no save file before it.
inline void freshProfile() {
    ZDEncrypt::destroyInstance();
    std::remove(ZDEncrypt::savePath().c_str());
    ZDEncrypt::getInstance()->initConfig();
}

// The save file as the game would read it back; fails the test unless it is one whole record.
inline ProfileRecord savedRecord() {
    ZDEncrypt::flushIfOpen();
    std::ifstream in(ZDEncrypt::savePath(), std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ProfileRecord record{};
    EXPECT_EQ(bytes.size(), ProfileRecord::kBytes);
    if (bytes.size() != ProfileRecord::kBytes) return record;
    ZDEncrypt::getInstance()->encode(bytes.data());
    std::memcpy(&record, bytes.data(), sizeof record);
    return record;
}

// `Fixture` drawn for real: the offscreen GL window opens before the atlases load (they go to its
// context) and closes after the fixture's own tear-down.
template <typename Fixture>
class DrawnFixture : public Fixture {
protected:
    void beforeAtlases() override {
        engine::WindowSettings settings;
        settings.headless = true;
        ASSERT_TRUE(m_window.open(settings));
    }
    void TearDown() override {
        Fixture::TearDown();
        m_window.close();
    }

    // Reads the frame drawn last into `rgba` and writes it to the build folder as `name`.png.
    ::testing::AssertionResult writeFrame(const std::string& name, int& width, int& height, std::vector<uint8_t>& rgba) {
        if (!m_window.renderer().readPixels(width, height, rgba)) return ::testing::AssertionFailure() << "no pixels";
        if (!engine::png::write(std::string(QM_TEST_OUTPUT_DIR) + "/" + name + ".png", width, height, rgba))
            return ::testing::AssertionFailure() << name << ".png not written";
        return ::testing::AssertionSuccess();
    }

    engine::SdlGlWindow m_window;
};

}  // namespace qmtest
