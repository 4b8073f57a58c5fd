/*
 * Checks the tally of asset files that could not be used, which is gathered from log lines rather
 * than from calls by the loaders. A MissingAssets object picks up what is written to the engine
 * log after it is made, so each test creates it before writing. The static fileNamedIn does the
 * reading of a single line and can be tested without any log.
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
    // Five lines name files or frames, yet three files count: KS005.ogg once despite two lines,
    // the loading bar picture and KS011.ogg.
    EXPECT_EQ(missing.count(), 3u);
}

TEST(MissingAssets, NamesAreReadFromTheLine) {
    EXPECT_EQ(MissingAssets::fileNamedIn("Files: cannot find \"xml/gate.xml\""), "xml/gate.xml");
    EXPECT_EQ(MissingAssets::fileNamedIn("TextureStore: no picture file 'pic2.png'"), "pic2.png");
    // From here on the result is empty: no quoted name, a missing closing quote, or wording that
    // reports no known fault.
    EXPECT_EQ(MissingAssets::fileNamedIn("Files: cannot find "), "");
    EXPECT_EQ(MissingAssets::fileNamedIn("Files: cannot find \"unterminated"), "");
    EXPECT_EQ(MissingAssets::fileNamedIn("Files: cannot open \"x\""), "");
    EXPECT_EQ(MissingAssets::fileNamedIn("TextureStore: 'a.png' is fine"), "");
}

TEST(MissingAssets, BrokenFilesCountWithTheMissingOnesAndTheFirstIsNamed) {
    MissingAssets assets;
    // With nothing counted there is no line to print.
    EXPECT_EQ(assets.exitLine("game.log"), "");
    engine::log::write("KORXMLReader: \"xml/gate.xml\" does not parse: Error=XML_ERROR_PARSING");
    engine::log::write("TextureStore: no picture file 'pic2.png'");
    engine::log::write("TextureStore: 'pic2.png' is no picture");  // missing already: not broken too
    engine::log::write("TextureStore: 'pic3.png' is no picture");
    engine::log::write("KORXMLReader: \"xml/gate.xml\" is fine");
    // gate.xml and pic3.png are broken and pic2.png is missing, which makes 3 in all and 2 broken.
    EXPECT_EQ(assets.count(), 3u);
    EXPECT_EQ(assets.brokenCount(), 2u);
    EXPECT_EQ(assets.exitLine("game.log"),
              "quillmoor: 3 asset files were missing or broken, 2 of them broken (first: xml/gate.xml); see the log "
              "game.log");
    // Starts as None so that the check below proves the call wrote it; the calls above omit this
    // argument.
    MissingAssets::Fault fault = MissingAssets::Fault::None;
    EXPECT_EQ(MissingAssets::fileNamedIn("Files: cannot read \"a.png\": it is a folder", &fault), "a.png");
    EXPECT_EQ(fault, MissingAssets::Fault::Broken);
}
