// Any bytes of any length as the save file: loading must stay inside the record, the store's
// accessors must cope with whatever was loaded, and a saved profile must load back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "FuzzFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/WallClock.h"
#include "profile/ProfileFile.h"
#include "profile/ProfileRecord.h"
#include "profile/ZDEncrypt.h"

namespace {

constexpr int64_t kPinnedNow = 1700000000;

void writeFile(const std::string& path, const uint8_t* bytes, size_t count) {
    FILE* file = fopen(path.c_str(), "wb");
    if (!file) abort();
    if (count && fwrite(bytes, 1, count, file) != count) abort();
    if (fclose(file) != 0) abort();
}

std::vector<uint8_t> readFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    FILE* file = fopen(path.c_str(), "rb");
    if (!file) abort();
    uint8_t chunk[1024];
    size_t got;
    while ((got = fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
    fclose(file);
    return bytes;
}

// Reads through every accessor that takes an id or a position the loaded record can steer.
void readEverything(ZDEncrypt& store) {
    for (int position = 0; position < store.getMessageCnt(); ++position) store.getMsgArrayById(position);
    store.getCharLVLById(store.getCurCharacter());
    store.getIsUnCharById(store.getCurCharacter());
    store.getSheildLVLById(store.getCurShield());
    store.getIsTopSheildById(store.getCurShield());
    store.getWeaponLVLById(store.getCurWeapon());
    store.getIsUnWeaponById(store.getCurWeapon());
    for (int tool = 0; tool < ProfileRecord::kTools; ++tool) store.getToolCountById(tool);
    store.getGoldCount();
    store.getDiamondCount();
    store.getManualCount();
    if (std::strlen(store.getUsername()) >= ProfileRecord::kNameBytes) __builtin_trap();
}

// A few changes steered by the file, each of which saves.
void changeSomething(ZDEncrypt& store, const uint8_t* data, size_t size) {
    int robot = size ? data[0] % ProfileRecord::kRobots : 0;
    store.setIsFriendById(robot, !store.getIsFriendById(robot));
    store.addFriendById((robot + 1) % ProfileRecord::kRobots);
    store.randMsgFromFriendList();
    if (store.getMessageCnt() > 0) store.deleteMsgById(robot % store.getMessageCnt());
    store.setGoldCount(store.getGoldCount() ^ 1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setEcho(false);
    engine::Files::instance().setWritableFolder(makeFuzzFolder());
    engine::WallClock::pin(kPinnedNow);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Each input replays on its own: the same random draws and the same day every time.
    srand48(1);
    const std::string path = ZDEncrypt::savePath();
    writeFile(path, data, size);

    ZDEncrypt::destroyInstance();
    ZDEncrypt* store = ZDEncrypt::getInstance();
    if (!store->initFromFile()) __builtin_trap();
    readEverything(*store);
    changeSomething(*store, data, size);
    readEverything(*store);
    if (store->saveToFile() != 1 || !store->flush()) __builtin_trap();

    uint8_t saved[ProfileRecord::kBytes];
    std::memcpy(saved, &store->record(), sizeof saved);
    std::vector<uint8_t> onDisk = readFile(path);
    if (onDisk.size() != sizeof saved) __builtin_trap();
    ProfileFile::scramble(onDisk.data(), onDisk.size());
    if (std::memcmp(onDisk.data(), saved, sizeof saved) != 0) __builtin_trap();

    ZDEncrypt::destroyInstance();
    store = ZDEncrypt::getInstance();
    if (!store->initFromFile()) __builtin_trap();
    if (std::memcmp(&store->record(), saved, sizeof saved) != 0) __builtin_trap();
    ZDEncrypt::destroyInstance();
    return 0;
}
