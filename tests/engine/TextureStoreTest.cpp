// Asynchronous texture loads: decoded on the worker, completed on the main thread during a frame.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Harness.h"
#include "engine/platform/PngWriter.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureStore.h"

using namespace engine;

namespace {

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
    store().cancelPendingLoads();
    h.step(3);
    EXPECT_FALSE(called);
    EXPECT_EQ(store().pendingLoadCount(), 0u);
}

}  // namespace
