#include "SocialFixture.h"

#include <cstring>
#include <fstream>

#include "engine/core/Stage.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "shell/ZDDictionary.h"
#include "shell/ZDFlashManager.h"

void SocialFixture::SetUp() {
    // Comes before the atlases because the constructor empties the frame catalog.
    m_harness = std::make_unique<qmtest::Harness>();
    beforeAtlases();
    ASSERT_NO_FATAL_FAILURE(qmtest::loadGameAtlases());
    qmtest::freshProfile();
    profile()->setIsFirstTime(false);
    // A full countdown ahead: no stamina point arrives while a test runs.
    profile()->setLastManualCnt(300);
}

void SocialFixture::TearDown() {
    // Goes first: its tear-down runs the exit hooks of scenes still on screen, while the
    // singletons below still exist.
    m_harness.reset();
    ZDEncrypt::destroyInstance();
    ZDFlashManager::destoryInstance();
    ZDDictionary::destroyInstance();
}

void SocialFixture::setFriends(std::initializer_list<int> robotIds) {
    for (int index = 0; index < ProfileRecord::kRobots; ++index) profile()->setIsFriendById(index, false);
    // Ids count from 1 and indexes from 0, so robot 3 is index 2.
    for (int id : robotIds) profile()->setIsFriendById(id - 1, true);
}

void SocialFixture::setFirstFriends(int count) {
    for (int index = 0; index < ProfileRecord::kRobots; ++index) profile()->setIsFriendById(index, index < count);
}

void SocialFixture::setMessages(const std::vector<int>& codes) {
    while (profile()->getMessageCnt() > 0) profile()->deleteMsgById(0);
    // The store only appends through its daily rule; write the record as a saved file would hold it.
    ProfileRecord record = profile()->record();
    record.messageCnt = static_cast<int32_t>(codes.size());
    for (size_t i = 0; i < codes.size(); ++i) record.messages[i] = codes[i];
    std::vector<uint8_t> bytes(sizeof record);
    std::memcpy(bytes.data(), &record, sizeof record);
    profile()->encode(bytes.data());
    // The store's own writes land first, or they would come after this one.
    ZDEncrypt::flushIfOpen();
    {
        std::ofstream out(ZDEncrypt::savePath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    ZDEncrypt::destroyInstance();
    profile()->initConfig();
}

engine::Widget* SocialFixture::rowButton(engine::ListView* list, size_t row, const std::string& picture) const {
    engine::Widget* item = list->getItem(row);
    if (!item) return nullptr;
    for (auto* button : m_harness->findAll<engine::Button>(item))
        if (button->getNormalPictureName() == picture) return button;
    return nullptr;
}
