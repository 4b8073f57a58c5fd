// The three atlases hold every frame the game names, their frame lists read back, and the frames
// sit inside their textures without overlapping or being blank; the loose pictures decode.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Plist.h"

namespace {

const std::string kAssets = QM_TEST_ASSET_DIR;
const char* const kAtlases[] = {"pic0", "pic2", "pic3"};

struct FrameRect {
    std::string name;
    long long x = 0, y = 0, w = 0, h = 0;
};

struct Picture {
    int width = 0, height = 0;
    // The pixels come from stb_image's own allocation, so they are released with its matching
    // function. The pointer stays null until a decode succeeds.
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};
    // Decoding forces four bytes per pixel, so alpha is byte 3: in a picture 10 wide, the pixel at
    // (2, 1) has its alpha at index 51. Nothing is range-checked here; callers must stay inside
    // the picture.
    unsigned alphaAt(long long x, long long y) const { return pixels.get()[(y * width + x) * 4 + 3]; }
};

// A file that cannot be opened gives an empty string, not an error. Tests that walk a list
// therefore also check that they counted something, or a wrong path would pass.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool decode(const std::string& path, Picture& out) {
    int channels = 0;
    // Asking for 4 channels makes stb_image expand pictures stored without alpha, which then count
    // as fully opaque.
    out.pixels.reset(stbi_load(path.c_str(), &out.width, &out.height, &channels, 4));
    return out.pixels != nullptr;
}

// One atlas as the game loads it: the frame list and its texture.
struct Atlas {
    std::string name;
    engine::PlistValue list;
    std::vector<FrameRect> frames;
    Picture texture;
};

// Loaded on the first call and kept for the whole run, so the tests share one decoded copy and
// must not change it.
const std::vector<Atlas>& atlases() {
    static const std::vector<Atlas> all = [] {
        std::vector<Atlas> out;
        for (const char* name : kAtlases) {
            Atlas a;
            a.name = name;
            a.list = engine::plist::parse(readFile(kAssets + "/" + name + ".plist"));
            for (const auto& [frameName, entry] : a.list["frames"].asDictionary())
                a.frames.push_back({frameName, entry["x"].asInteger(), entry["y"].asInteger(), entry["w"].asInteger(),
                                    entry["h"].asInteger()});
            // The result is dropped here because a failed decode leaves null pixels, which the
            // tests using the texture assert against before reading it.
            decode(kAssets + "/" + name + ".png", a.texture);
            out.push_back(std::move(a));
        }
        return out;
    }();
    return all;
}

// The expected list: "frame NAME" lines and "file PATH" lines; '#' starts a comment.
std::vector<std::pair<std::string, std::string>> expectedPictures() {
    std::vector<std::pair<std::string, std::string>> out;
    std::istringstream lines(readFile(QM_EXPECTED_PICTURES));
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string kind, name;
        // Words end at white space, so a listed name cannot contain a space; anything after the
        // name is ignored.
        words >> kind >> name;
        out.emplace_back(kind, name);
    }
    return out;
}

bool overlap(const FrameRect& a, const FrameRect& b) {
    // The comparisons are strict so that frames may share an edge: one at x 0 with width 10 and
    // one at x 10 do not overlap, while one at x 9 would if their rows meet too.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(Atlases, FrameListsReadBackAndNameTheirTexture) {
    for (const Atlas& a : atlases()) {
        SCOPED_TRACE(a.name);
        ASSERT_TRUE(a.list.isDictionary());
        EXPECT_EQ(a.list["texture"].asString(), a.name + ".png");
        ASSERT_TRUE(a.list["frames"].isDictionary());
        EXPECT_FALSE(a.frames.empty());
        for (const auto& [frameName, entry] : a.list["frames"].asDictionary())
            for (const char* key : {"x", "y", "w", "h"}) EXPECT_TRUE(entry.has(key)) << frameName << " lacks " << key;
        ASSERT_NE(a.texture.pixels, nullptr) << "texture does not decode";
    }
}

TEST(Atlases, EveryNamedFrameIsInExactlyOneAtlas) {
    std::map<std::string, std::string> home;
    for (const Atlas& a : atlases())
        for (const FrameRect& f : a.frames) {
            // Emplacing keeps the first entry when the name is already there, so on a duplicate
            // the iterator still names the earlier atlas and the message can give both.
            const auto [it, fresh] = home.emplace(f.name, a.name);
            EXPECT_TRUE(fresh) << f.name << " is in both " << it->second << " and " << a.name;
        }
    const auto expected = expectedPictures();
    size_t frames = 0;
    for (const auto& [kind, name] : expected) {
        if (kind != "frame") continue;
        ++frames;
        EXPECT_TRUE(home.count(name)) << "missing frame " << name;
    }
    // The loop above passes on an empty list, so this floor catches a list that is missing or cut
    // short.
    EXPECT_GT(frames, 400u) << "the expected list did not load";
}

TEST(Atlases, FramesLieInsideTheTextureWithoutOverlapOrBlankness) {
    for (const Atlas& a : atlases()) {
        SCOPED_TRACE(a.name);
        ASSERT_NE(a.texture.pixels, nullptr);
        // Sorting needs a copy, since the atlas list is shared and const.
        std::vector<FrameRect> frames = a.frames;
        // Ordering by left edge lets the overlap search stop early: for a frame at x 10 with width
        // 20, the first later frame starting at x 30 or beyond ends the search, as those after it
        // start no further left.
        std::sort(frames.begin(), frames.end(), [](const FrameRect& l, const FrameRect& r) { return l.x < r.x; });
        for (size_t i = 0; i < frames.size(); ++i) {
            const FrameRect& f = frames[i];
            ASSERT_GT(f.w, 0) << f.name;
            ASSERT_GT(f.h, 0) << f.name;
            // This asserts instead of expecting because the blankness scan below reads the texture
            // with no range check of its own.
            ASSERT_TRUE(f.x >= 0 && f.y >= 0 && f.x + f.w <= a.texture.width && f.y + f.h <= a.texture.height)
                << f.name << " leaves the " << a.texture.width << "x" << a.texture.height << " texture";
            for (size_t j = i + 1; j < frames.size() && frames[j].x < f.x + f.w; ++j)
                EXPECT_FALSE(overlap(f, frames[j])) << f.name << " overlaps " << frames[j].name;
            long long seen = 0;
            // The scan stops after the first row with a visible pixel, so the sum only tells blank
            // from not blank and is no full count.
            for (long long y = f.y; y < f.y + f.h && seen == 0; ++y)
                for (long long x = f.x; x < f.x + f.w; ++x) seen += a.texture.alphaAt(x, y) > 0;
            EXPECT_GT(seen, 0) << f.name << " is blank";
        }
    }
}

TEST(LoosePictures, EveryNamedFileDecodes) {
    size_t files = 0;
    for (const auto& [kind, path] : expectedPictures()) {
        if (kind != "file") continue;
        ++files;
        Picture p;
        EXPECT_TRUE(decode(kAssets + "/" + path, p)) << path;
        EXPECT_GT(p.width, 0) << path;
    }
    EXPECT_GT(files, 0u);
}

// Every picture name written out in the game's sources: a frame, or a file beside the atlases.
// Names built at run time (with a '%' format) are covered by the expected list instead.
TEST(GameSources, EveryQuotedPictureExists) {
    std::set<std::string> frames;
    for (const Atlas& a : atlases())
        for (const FrameRect& f : a.frames) frames.insert(f.name);
    // The name is captured without its quotes. Excluding the percent sign skips run-time formats
    // such as "hero%d.png", and excluding quotes keeps a match from running across two string
    // literals.
    const std::regex quoted(R"re("([^"\\%]+\.png)")re");
    size_t checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(QM_GAME_SOURCES)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string text = readFile(entry.path().string());
        for (std::sregex_iterator m(text.begin(), text.end(), quoted), end; m != end; ++m) {
            const std::string name = (*m)[1];
            // The profile is saved under this picture-like name; it is written at run time.
            if (name == "pic1.png") continue;
            ++checked;
            // A slash or an atlas texture's own name means a file on disk; every other name must
            // be a frame. So "ui/back.png" is looked up in the asset folder and "back.png" in the
            // atlases.
            const bool isFile = name.find('/') != std::string::npos || name == "pic0.png" || name == "pic2.png" ||
                                name == "pic3.png";
            if (isFile)
                EXPECT_TRUE(std::filesystem::exists(kAssets + "/" + name)) << name << " in " << entry.path();
            else
                EXPECT_TRUE(frames.count(name)) << "frame " << name << " in " << entry.path();
        }
    }
    EXPECT_GT(checked, 0u) << "no picture names found under " << QM_GAME_SOURCES;
}

}  // namespace
