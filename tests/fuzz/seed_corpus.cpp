// Writes the small seed corpora of the fuzz targets: a few save files and a few data tables.
// Usage: fuzz_seed_corpus <save file seed folder> <table seed folder>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "data/XMLCodeWord.h"
#include "profile/ProfileFile.h"
#include "profile/ProfileRecord.h"

namespace {

bool writeSeed(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* file = fopen(path.c_str(), "wb");
    if (!file) return false;
    bool written = bytes.empty() || fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return fclose(file) == 0 && written;
}

std::vector<uint8_t> scrambledRecord(const ProfileRecord& record, size_t keep) {
    std::vector<uint8_t> bytes(sizeof record);
    std::memcpy(bytes.data(), &record, sizeof record);
    ProfileFile::scramble(bytes.data(), bytes.size());
    bytes.resize(keep, 0x5A);
    return bytes;
}

// A played record near its limits: full message list, full friend list, a long name.
ProfileRecord busyRecord() {
    ProfileRecord record = ProfileRecord::makeNew(1700000000);
    std::memset(record.userName, 'q', sizeof record.userName - 1);
    record.curChapterLvl = 98;
    record.character.current = 15;
    record.character.level[15] = 7;
    record.goldCount = 123456;
    record.toolCount[3] = 9;
    record.friendCnt = ProfileRecord::kMaxFriends;
    record.messageCnt = ProfileRecord::kMessages;
    for (int i = 0; i < ProfileRecord::kMessages; ++i) record.messages[i] = (i + 1) * 10 + 1 + i % 2;
    record.lastDay = 0;
    return record;
}

// A friend count far from its flags: the first change of a friend used to overflow it.
ProfileRecord strayFriendCount() {
    ProfileRecord record = ProfileRecord::makeNew(1700000000);
    std::memset(record.isFriend, 0, sizeof record.isFriend);
    record.friendCnt = INT32_MAX;
    return record;
}

// One table that every reader finds something in: an item of each kind and a floor.
constexpr const char* kAllTables = R"(<data>
<i id="12001" name="Ada &amp; Co" term="1" price="100" p_type="1"><l lv="1" life="10" harm="2" crit="3" profit="4" con="50" type="1"/><l lv="2" life="12" con="0"/></i>
<i id="10001" rate="3" skill_1="1001" skill_2="1002" skill_3="-1" term="0" price="0" p_type="0"><l lv="1" att="4" clip="6" con="20" type="2"/></i>
<i id="11001" name="Plate" term="2" price="30" p_type="1"><l lv="1" shie="5" reco="800" con="10" type="1"/></i>
<i id="1001" target="1" k_type="2" cond="3" effect="4" pro="50" param="7"/>
<i id="90001" cri="5" speed="40" min="1" max="3" cd="1200" type="1"><l lv="1" att="3" def="1" life="20" drop="2" skill="1101"/></i>
<g id="9001" wave="2"><w no="1" appear="0" contin="1000"><m mid="1" quan="3" lv="1" paramA="1" paramB="0"/><m mid="2" quan="5"/></w><w no="2" appear="5000" contin="2000"><m mid="3" quan="1" lv="2"/></w><w no="3" appear="9000" contin="0"><m mid="4"/></w></g>
</data>)";

constexpr const char* kFloorsOnly = R"(<gates><gate id="9002" wave="4"><w no="1" appear="0" contin="0"><m mid="1" quan="2147483647"/><m mid="1" quan="1"/></w><w no="2"/><w no="3"/><w no="4"/><w no="5"/></gate></gates>)";

// The fuzz input's first byte: odd for plain text, even for the file as shipped.
std::vector<uint8_t> tableSeed(const char* text, bool plain) {
    std::vector<uint8_t> bytes(text, text + std::strlen(text));
    if (!plain) applyXMLCodeWord(bytes.data(), bytes.size());
    bytes.insert(bytes.begin(), plain ? 1 : 0);
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s <save file seed folder> <table seed folder>\n", argv[0]);
        return 2;
    }
    const std::string saves = std::string(argv[1]) + "/";
    const std::string tables = std::string(argv[2]) + "/";
    ProfileRecord fresh = ProfileRecord::makeNew(1700000000);
    bool ok = writeSeed(saves + "fresh", scrambledRecord(fresh, sizeof fresh)) &&
              writeSeed(saves + "busy", scrambledRecord(busyRecord(), sizeof fresh)) &&
              writeSeed(saves + "short", scrambledRecord(busyRecord(), 400)) &&
              writeSeed(saves + "long", scrambledRecord(busyRecord(), sizeof fresh + 16)) &&
              writeSeed(saves + "stray_friend_count", scrambledRecord(strayFriendCount(), sizeof fresh)) &&
              writeSeed(saves + "empty", {}) &&
              writeSeed(tables + "all_scrambled", tableSeed(kAllTables, false)) &&
              writeSeed(tables + "all_plain", tableSeed(kAllTables, true)) &&
              writeSeed(tables + "floors_plain", tableSeed(kFloorsOnly, true));
    if (!ok) {
        fprintf(stderr, "%s: cannot write the seeds\n", argv[0]);
        return 1;
    }
    return 0;
}
