// Asynchronous texture loads: decoded on the worker, completed on the main thread during a frame.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "Harness.h"
#include "engine/platform/Files.h"
#include "engine/platform/PngWriter.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureStore.h"

using namespace engine;

namespace {

// Writes a small 3x2 picture before each test and leaves the loads to the shared store. A failed
// write is fatal in SetUp(), so gtest skips the test body rather than run it without its picture.
class TextureStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        picture = h.writableFolder() + "picture.png";
        ASSERT_TRUE(png::write(picture, 3, 2, std::vector<uint8_t>(3 * 2 * 4, 200)));
    }
    TextureStore& store() { return TextureStore::shared(); }

    std::string picture;
    qmtest::Harness h;
};

// Both requests name the same file. Finishing the decode does not run the callbacks; they wait for
// the next step() and run on the thread that calls it.
TEST_F(TextureStoreTest, CompletionComesOnTheMainThreadInALaterFrame) {
    std::vector<Texture*> delivered;
    std::thread::id deliveredOn;
    for (int i = 0; i < 2; ++i)
        store().addImageAsync(picture, [&](Texture* texture) {
            delivered.push_back(texture);
            deliveredOn = std::this_thread::get_id();
        });
    store().waitForWorker();
    EXPECT_TRUE(delivered.empty());  // decoded, but only a frame hands it over
    // Counts requests, not files: two callbacks wait for the one decode.
    EXPECT_EQ(store().pendingLoadCount(), 2u);
    h.step();
    ASSERT_EQ(delivered.size(), 2u);
    ASSERT_NE(delivered[0], nullptr);
    EXPECT_EQ(delivered[0], delivered[1]);  // one decode, one texture for both
    EXPECT_EQ(delivered[0]->getPixelsWide(), 3);
    EXPECT_EQ(delivered[0]->getPixelsHigh(), 2);
    EXPECT_EQ(deliveredOn, std::this_thread::get_id());
    EXPECT_EQ(store().find(picture), delivered[0]);
    EXPECT_EQ(store().pendingLoadCount(), 0u);
}

// A picture already in the store needs no waitForWorker(), but its callback still runs in the next
// frame and not inside addImageAsync(), so callers see the same order of events either way.
TEST_F(TextureStoreTest, CachedTextureStillArrivesInAFrame) {
    Texture* cached = store().addImage(picture);
    ASSERT_NE(cached, nullptr);
    Texture* delivered = nullptr;
    store().addImageAsync(picture, [&](Texture* texture) { delivered = texture; });
    EXPECT_EQ(delivered, nullptr);
    h.step();
    EXPECT_EQ(delivered, cached);
}

TEST_F(TextureStoreTest, MissingFileCompletesWithNullAndALogLine) {
    // Tells a callback given null from one that never ran, as delivered is null in both cases.
    bool called = false;
    Texture* delivered = nullptr;
    store().addImageAsync("no/such/picture.png", [&](Texture* texture) {
        called = true;
        delivered = texture;
    });
    store().waitForWorker();
    h.step();
    EXPECT_TRUE(called);
    EXPECT_EQ(delivered, nullptr);
    EXPECT_TRUE(h.logContains("no/such/picture.png"));
}

TEST_F(TextureStoreTest, CancelledLoadsNeverComplete) {
    bool called = false;
    store().addImageAsync(picture, [&](Texture*) { called = true; });
    // Nothing waits for the worker first, so the cancel may come before, during or after the
    // decode; the callback must stay silent in each case.
    store().cancelPendingLoads();
    h.step(3);
    EXPECT_FALSE(called);
    EXPECT_EQ(store().pendingLoadCount(), 0u);
}

std::vector<uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(TextureStoreTest, SeveralPicturesLoadSideBySideInTheirOrder) {
    const std::string wide = h.writableFolder() + "wide.png";
    ASSERT_TRUE(png::write(wide, 5, 1, std::vector<uint8_t>(5 * 4, 90)));
    // Loaded beforehand so that the batch mixes a cached picture, a new one named twice and a
    // missing one. Results keep the order of the names, with null in the slot of a failed load.
    Texture* cached = store().addImage(picture);
    const std::vector<Texture*> loaded =
        store().addImages({wide, "no/such/picture.png", picture, wide, ""});
    ASSERT_EQ(loaded.size(), 5u);
    ASSERT_NE(loaded[0], nullptr);
    EXPECT_EQ(loaded[0]->getPixelsWide(), 5);
    EXPECT_EQ(loaded[1], nullptr);
    EXPECT_EQ(loaded[2], cached);
    EXPECT_EQ(loaded[3], loaded[0]);  // one decode, one texture
    EXPECT_EQ(loaded[4], nullptr);
    EXPECT_EQ(store().find(wide), loaded[0]);
    EXPECT_TRUE(h.logContains("no/such/picture.png"));
}

// Colour is scaled by alpha / 255 and alpha is kept: 200 * 128 / 255 = 100.4 becomes 100, 100
// becomes 50 and 50 becomes 25. The second pixel is opaque and stays as it was.
TEST_F(TextureStoreTest, DecodedPicturesArePremultiplied) {
    const std::string veil = h.writableFolder() + "veil.png";
    ASSERT_TRUE(png::write(veil, 2, 1, {200, 100, 50, 128, 10, 20, 30, 255}));
    Image image;
    ASSERT_TRUE(image::decode(fileBytes(veil), image));
    EXPECT_TRUE(image.premultiplied);
    ASSERT_EQ(image.rgba.size(), 8u);
    const std::vector<uint8_t> pixels(image.rgba.data(), image.rgba.data() + 8);
    EXPECT_EQ(pixels, (std::vector<uint8_t>{100, 50, 25, 128, 10, 20, 30, 255}));
}

TEST_F(TextureStoreTest, PicturesLargerThanTheCapAreRefusedFromTheirHeader) {
    // A 1x1 file whose header claims more: the pixels never decode, the store says why.
    const std::vector<uint8_t> tiny = fileBytes(picture);
    struct Claim {
        uint32_t width, height;
    };
    // Over the limit on both sides, in width by a single pixel, and in height alone, so each side
    // has to be checked by itself.
    for (Claim claim : {Claim{8192, 8192}, Claim{4097, 16}, Claim{16, 100000}}) {
        std::vector<uint8_t> bytes = tiny;
        for (int i = 0; i < 4; ++i) {
            // A PNG keeps its width at byte 16 and its height at byte 20, highest byte first: 4097
            // is written as 0, 0, 16, 1.
            bytes[16 + i] = static_cast<uint8_t>(claim.width >> (24 - 8 * i));
            bytes[20 + i] = static_cast<uint8_t>(claim.height >> (24 - 8 * i));
        }
        const std::string name = "huge-" + std::to_string(claim.width) + "x" + std::to_string(claim.height) + ".png";
        const std::string path = h.writableFolder() + name;
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // addImage() opens it.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        EXPECT_EQ(store().addImage(path), nullptr) << name;
        EXPECT_TRUE(h.logContains(std::to_string(claim.width) + "x" + std::to_string(claim.height) +
                                  "; pictures may be at most 4096 on a side"))
            << name;
    }
}

TEST_F(TextureStoreTest, PicturesWhoseChunksClaimMoreThanTheFileAreRefusedBeforeDecoding) {
    // A 9x1 picture of 168 bytes whose second data chunk claims about 200 MB: the decoder would
    // reserve gigabytes for it before noticing the file ends.
    const std::vector<uint8_t> whole = fileBytes(picture);
    std::vector<uint8_t> greedy(whole.begin(), whole.end() - 12);  // without its end chunk
    const uint8_t claim[] = {0x0C, 'I', 'D', 'A', 'I', 'D', 'A', 'T', 0x78, 0x9C, 0x63, 0x00};
    greedy.insert(greedy.end(), claim, claim + sizeof claim);
    // An end chunk is put back so that this file fails on its oversized data chunk and not on a
    // missing end, which endless covers below.
    const uint8_t end[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    greedy.insert(greedy.end(), end, end + sizeof end);
    std::vector<uint8_t> endless(whole.begin(), whole.end() - 12);
    for (const auto& [label, bytes] : {std::pair{"greedy chunk", greedy}, std::pair{"no end chunk", endless},
                                        std::pair{"not a PNG", std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a'}}}) {
        Image image;
        EXPECT_FALSE(image::decode(bytes, image, label)) << label;
        EXPECT_TRUE(h.logContains(std::string("'") + label + "' is no whole PNG file")) << label;
    }
    // The same bytes uncut must still decode, which ties the first two refusals to their altered
    // tails.
    Image image;
    EXPECT_TRUE(image::decode(whole, image, "whole"));
}

}  // namespace
