/*
 * Writes log lines and checks that MissingAssets counts the distinct files they report as missing,
 * then tests the parsing of single lines.
 */
#include <gtest/gtest.h>

#include "MissingAssets.h"
#include "engine/platform/Log.h"

TEST(MissingAssets, EachMissingFileCountsOnce) {
    MissingAssets missing;
    engine::log::write("Files: cannot find \"snd/KS005.ogg\"");
    engine::log::write("Files: cannot find \"snd/KS005.ogg\"");
    engine::log::write("TextureStore: no picture file 'loading/loading-bar-0.png'");
    engine::log::write("Audio: cannot find effect \"/a/b/KS011.ogg\"");
    engine::log::write("Sprite: no frame 'a.png'");  // a frame is no file
    engine::log::write("DesktopHost: screenshot x.png");
    // KS005 is logged twice but counts once; the loading bar picture and KS011 make three.
    EXPECT_EQ(missing.count(), 3u);
}

TEST(MissingAssets, NamesAreReadFromTheLine) {
    EXPECT_EQ(MissingAssets::fileNamedIn("Files: cannot find \"xml/gate.xml\""), "xml/gate.xml");
    EXPECT_EQ(MissingAssets::fileNamedIn("TextureStore: no picture file 'pic2.png'"), "pic2.png");
    // Without a name in closed quotes, or with other wording such as "cannot open", the result is
    // empty.
    EXPECT_EQ(MissingAssets::fileNamedIn("Files: cannot find "), "");
    EXPECT_EQ(MissingAssets::fileNamedIn("Files: cannot find \"unterminated"), "");
    EXPECT_EQ(MissingAssets::fileNamedIn("Files: cannot open \"x\""), "");
}
