/*
 * Shows a binary profile record as named text fields and writes typed text back into it. One table
 * gives each field its name, kind, byte offset, element count and allowed range; reading and
 * writing both branch on the kind and reach the record through the offset. Lookups try the full
 * field name first and then a single list element such as "tools.2". New values are parsed and
 * checked completely before the record is touched, so a refused change leaves it as it was.
 * Replacing the friends or messages list also updates the matching count.
 */
#include "ProfileFields.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <sstream>

#include "profile/ProfileRanges.h"

namespace profile_fields {
namespace {

// The kind fixes the stored width and the text form together. A new kind needs a case in valueText
// and in setField; if isList accepts it, elementText and setElement must handle it too, since both
// treat unknown kinds as one-byte flags.
enum class Kind {
    Text,        // zero-terminated name
    Int8,
    Int32,
    Day,         // int32 day number
    Seconds,     // uint32 seconds since the epoch
    Float,
    FloatSeconds,  // float seconds since the epoch
    Flag,
    Int8List,    // one value per item id or tool id
    Int32List,
    IdFlags,     // flag per item id, shown as the ids that are set (0-based)
    RobotFlags,  // flag per robot index, shown as the robot ids that are set (1-based)
    Messages,    // codes up to the message count
};

// The range a value may take in play; a field without one takes what its type holds.
struct Range {
    // The infinite defaults never narrow anything, so lowOf and highOf then give the limits of the
    // stored type.
    double low = -std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();
};

// The offset counts bytes from the start of the record. The count matters only for the number
// lists and the flag kinds; text and messages take their sizes from ProfileRecord. The range is
// applied when a value is set, not when it is shown, so an out-of-range value in a record is still
// printed as stored.
struct Field {
    const char* name;
    Kind kind;
    size_t offset;
    int count;
    const char* help;
    Range range = {};
};

// The upper bound equals the type's own, so in effect this only rules out negative numbers.
constexpr Range kCount{0, INT32_MAX};
constexpr Range kLevel{0, INT8_MAX};
constexpr Range kVolume{0, 1};

#define AT(member) offsetof(ProfileRecord, member)
// Adds the place of the item group in the record to the place of the member inside ItemSlots, as
// the groups share one layout.
#define ITEM(kind, member) (offsetof(ProfileRecord, kind) + offsetof(ItemSlots, member))

// The order here is the order of dump and help. The kind must match the real width of the member,
// because load and store copy raw bytes with no check of their own.
const Field kFields[] = {
    {"user_name", Kind::Text, AT(userName), 64, "player name, at most 63 bytes"},
    {"floor", Kind::Int8, AT(curChapterLvl), 1, "floor the lift is on, 0..98 (shown as floor + 1)",
     {0, ProfileRanges::kLastFloor}},
    {"character", Kind::Int8, ITEM(character, current), 1, "equipped character id, 0..4",
     {0, ProfileRanges::kCharacters - 1}},
    {"character.unlocked", Kind::IdFlags, ITEM(character, unlocked), 16, "owned character ids"},
    {"character.level", Kind::Int8List, ITEM(character, level), 16, "level per character id, from 0", kLevel},
    {"character.top", Kind::IdFlags, ITEM(character, top), 16, "character ids at their top level"},
    {"shield", Kind::Int8, ITEM(shield, current), 1, "equipped shield id, 0..3", {0, ProfileRanges::kShields - 1}},
    {"shield.unlocked", Kind::IdFlags, ITEM(shield, unlocked), 16, "owned shield ids"},
    {"shield.level", Kind::Int8List, ITEM(shield, level), 16, "level per shield id, from 0", kLevel},
    {"shield.top", Kind::IdFlags, ITEM(shield, top), 16, "shield ids at their top level"},
    {"weapon", Kind::Int8, ITEM(weapon, current), 1, "equipped weapon id, 0..6", {0, ProfileRanges::kWeapons - 1}},
    {"weapon.unlocked", Kind::IdFlags, ITEM(weapon, unlocked), 16, "owned weapon ids"},
    {"weapon.level", Kind::Int8List, ITEM(weapon, level), 16, "level per weapon id, from 0", kLevel},
    {"weapon.top", Kind::IdFlags, ITEM(weapon, top), 16, "weapon ids at their top level"},
    {"gold", Kind::Int32, AT(goldCount), 1, "gold, 0 or more", kCount},
    {"diamonds", Kind::Int32, AT(diamondCount), 1, "diamonds, 0 or more", kCount},
    {"stamina", Kind::Int32, AT(manualCount), 1, "stamina points, 0 or more", kCount},
    {"tools", Kind::Int32List, AT(toolCount), 4, "counts: small heal, big heal, freeze, bomb", kCount},
    {"music_volume", Kind::Float, AT(musicVolume), 1, "0..1", kVolume},
    {"effect_volume", Kind::Float, AT(soundVolume), 1, "0..1", kVolume},
    {"created", Kind::FloatSeconds, AT(createTime), 1, "seconds since 1970 when the profile was made"},
    {"last_stamina_time", Kind::Seconds, AT(lastManualTime), 1, "when the stamina countdown was saved"},
    {"last_stamina_countdown", Kind::Int32, AT(lastManualCnt), 1, "seconds then left to the next point, 0..300",
     {0, ProfileRanges::kStaminaSeconds}},
    {"player_id", Kind::Int32, AT(playerId), 1, "player id"},
    {"first_time", Kind::Flag, AT(isFirstTime), 1, "new player"},
    {"friends", Kind::RobotFlags, AT(isFriend), 100, "robot ids 1..100, at most 50 (also sets friend_count)"},
    {"friend_count", Kind::Int32, AT(friendCnt), 1, "number of friends, 0..50", {0, ProfileRecord::kMaxFriends}},
    {"endless_stamina", Kind::Flag, AT(isEndlessManual), 1, "floors cost no stamina"},
    {"last_day", Kind::Day, AT(lastDay), 1, "day (since 1970, UTC) of the last daily reset"},
    {"message_count", Kind::Int32, AT(messageCnt), 1, "valid entries of messages, 0..100", {0, ProfileRecord::kMessages}},
    {"messages", Kind::Messages, AT(messages), 100,
     "codes robot id * 10 + kind (1 request, 2 gift), at most 100 (also sets message_count)"},
    {"gifts_sent", Kind::RobotFlags, AT(isSendGift), 100, "robot ids sent a gift today"},
    {"last_exit_day", Kind::Day, AT(lastExitDay), 1, "day of the last daily exit gift"},
    {"first_enter_equip", Kind::Flag, AT(isFirstEnterEquip), 1, "equipment scene not yet entered"},
    {"first_enter_ch3", Kind::Flag, AT(isFirstEnterCh3), 1, "floor-3 gift pack not yet offered"},
    {"first_enter_ch4", Kind::Flag, AT(isFirstEnterCh4), 1, "floor-4 flag"},
};

#undef AT
#undef ITEM

// Robot flags and messages are left out, so "friends.5" names nothing. Changing one friend flag
// that way would leave friend_count out of step.
bool isList(Kind kind) { return kind == Kind::Int8List || kind == Kind::Int32List || kind == Kind::IdFlags; }

const Field* findField(const std::string& name) {
    for (const Field& field : kFields) {
        if (name == field.name) return &field;
    }
    return nullptr;
}

// "tools.2" names element 2 of "tools"; item flag and level lists take an index the same way.
const Field* findElement(const std::string& name, int& index) {
    // Split at the last dot, because list names contain dots themselves: "weapon.level.3" gives
    // "weapon.level" and 3.
    size_t dot = name.rfind('.');
    if (dot == std::string::npos) return nullptr;
    const Field* field = findField(name.substr(0, dot));
    if (!field || !isList(field->kind)) return nullptr;
    std::string digits = name.substr(dot + 1);
    // Digits only and at most two of them, so signs and spaces are refused and atoi cannot
    // overflow.
    if (digits.empty() || digits.size() > 2 || digits.find_first_not_of("0123456789") != std::string::npos) {
        return nullptr;
    }
    index = std::atoi(digits.c_str());
    // The index is already written at this point, so it means something only when a field is
    // returned. With four tools, "tools.3" is the last and "tools.4" is refused.
    return index < field->count ? field : nullptr;
}

// Copies the bytes instead of reading through a cast pointer, which could break the language's
// aliasing and alignment rules.
template <typename T>
T load(const ProfileRecord& record, size_t offset) {
    T value;
    std::memcpy(&value, reinterpret_cast<const uint8_t*>(&record) + offset, sizeof value);
    return value;
}

// Callers name T outright. Deduced from a long long, it would write eight bytes and run over the
// members that follow.
template <typename T>
void store(ProfileRecord& record, size_t offset, T value) {
    std::memcpy(reinterpret_cast<uint8_t*>(&record) + offset, &value, sizeof value);
}

std::string utcText(int64_t seconds, bool withTime) {
    time_t moment = static_cast<time_t>(seconds);
    struct tm parts;
    // Fails when the year does not fit the tm structure, which a far-off second count can cause.
    if (!gmtime_r(&moment, &parts)) return "?";
    char text[32];
    strftime(text, sizeof text, withTime ? "%Y-%m-%d %H:%M:%S UTC" : "%Y-%m-%d UTC", &parts);
    return text;
}

std::string formatFloat(float value) {
    char text[32];
    // Nine significant digits are enough to read back the same float; 0.1 shows as 0.100000001.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

// The name is the player's own text: quotes, backslashes and control bytes are escaped, so no name
// can end its line early and pass for another field.
std::string quotedText(const std::string& text) {
    std::string out = "\"";
    // Taken as unsigned, so bytes from 0x80 up do not turn negative and pass for control bytes;
    // UTF-8 names go through unchanged.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20 || c == 0x7f) {
            // Room for the four characters of the escape and the terminator; a tab becomes \x09.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + '"';
}

// The stored count may hold any int32, yet it bounds the loops over the messages array. A count of
// -5 is read as 0, and one above kMessages as kMessages.
int messageCount(const ProfileRecord& record) {
    if (record.messageCnt < 0) return 0;
    return record.messageCnt > ProfileRecord::kMessages ? ProfileRecord::kMessages : record.messageCnt;
}

// Gives the text after the equals sign. What follows "  # " is a reading aid worked out from the
// value and is not accepted back by set.
std::string valueText(const ProfileRecord& record, const Field& field) {
    std::ostringstream out;
    const auto* bytes = reinterpret_cast<const uint8_t*>(&record) + field.offset;
    switch (field.kind) {
    case Kind::Text: {
        const auto* text = reinterpret_cast<const char*>(bytes);
        // The length is bounded, so a name that fills its whole field without a terminator does
        // not run into the next member.
        out << quotedText(std::string(text, strnlen(text, ProfileRecord::kNameBytes)));
        break;
    }
    case Kind::Int8:
        // Widened to int because the stream would print an int8_t as a character.
        out << int{load<int8_t>(record, field.offset)};
        break;
    case Kind::Int32:
        out << load<int32_t>(record, field.offset);
        break;
    case Kind::Day: {
        int32_t day = load<int32_t>(record, field.offset);
        // Widened before multiplying: in 32 bits the product would overflow from day 24856 on. Day
        // 1 gives 86400 seconds, which is 1970-01-02.
        out << day << "  # " << utcText(int64_t{day} * 86400, false);
        break;
    }
    case Kind::Seconds: {
        uint32_t seconds = load<uint32_t>(record, field.offset);
        out << seconds << "  # " << utcText(seconds, true);
        break;
    }
    case Kind::Float:
        out << formatFloat(load<float>(record, field.offset));
        break;
    case Kind::FloatSeconds: {
        float seconds = load<float>(record, field.offset);
        char text[32];
        std::snprintf(text, sizeof text, "%.0f", static_cast<double>(seconds));
        out << text;
        // Converting a float beyond the range of int64_t is undefined, so huge values get no date.
        // Infinity and NaN fail the comparison as well.
        if (std::fabs(seconds) < 1e12f) out << "  # " << utcText(static_cast<int64_t>(seconds), true);
        break;
    }
    case Kind::Flag:
        // Any byte other than zero counts as set and shows as 1.
        out << (bytes[0] ? 1 : 0);
        break;
    case Kind::Int8List:
    case Kind::Int32List:
        for (int i = 0; i < field.count; ++i) {
            if (i) out << ' ';
            // The offset is in bytes, so int8 elements lie 1 apart and int32 elements 4 apart.
            if (field.kind == Kind::Int8List) out << int{load<int8_t>(record, field.offset + size_t(i))};
            else out << load<int32_t>(record, field.offset + size_t(i) * 4);
        }
        break;
    case Kind::IdFlags:
    case Kind::RobotFlags: {
        const char* separator = "";
        // With bytes 0 and 4 set, an item field shows "0 4" and a robot field "1 5".
        int firstId = field.kind == Kind::RobotFlags ? 1 : 0;
        for (int i = 0; i < field.count; ++i) {
            if (!bytes[i]) continue;
            out << separator << i + firstId;
            separator = " ";
        }
        break;
    }
    case Kind::Messages: {
        int count = messageCount(record);
        for (int i = 0; i < count; ++i) out << (i ? " " : "") << record.messages[i];
        // Without messages the text stays empty, with no comment mark after it.
        if (count) {
            out << "  #";
            for (int i = 0; i < count; ++i) {
                // The last digit is the kind and the rest the robot: 372 reads as a gift from 37.
                int code = record.messages[i];
                int kind = code % 10;
                out << (i ? ", " : " ")
                    << (kind == 1 ? "request from " : kind == 2 ? "gift from " : "unknown from ")
                    << code / 10;
            }
        }
        break;
    }
    }
    return out.str();
}

// Expects a field and an index that findElement accepted, so the default case is an item flag and
// the index lies within the field.
std::string elementText(const ProfileRecord& record, const Field& field, int index) {
    switch (field.kind) {
    case Kind::Int8List: return std::to_string(int{load<int8_t>(record, field.offset + size_t(index))});
    case Kind::Int32List: return std::to_string(load<int32_t>(record, field.offset + size_t(index) * 4));
    default: return load<uint8_t>(record, field.offset + size_t(index)) ? "1" : "0";
    }
}

// The value is written even when the text is refused, so callers may use it only after true.
bool parseInteger(const std::string& text, long long low, long long high, long long& value) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    value = std::strtoll(text.c_str(), &end, 10);
    // A number too long for long long comes back as the nearest limit and shows only in errno; the
    // end check refuses trailing text as in "5x".
    return errno == 0 && *end == '\0' && value >= low && value <= high;
}

// Numbers separated by spaces or commas.
bool parseList(const std::string& text, long long low, long long high, std::vector<long long>& values) {
    // With commas turned into spaces, "1,2 3" and "1, 2, 3" both give three numbers. An empty text
    // gives an empty list and succeeds. Results are appended, so values should arrive empty.
    std::string spaced = text;
    for (char& c : spaced) {
        if (c == ',') c = ' ';
    }
    std::istringstream in(spaced);
    std::string word;
    while (in >> word) {
        long long value;
        if (!parseInteger(word, low, high, value)) return false;
        values.push_back(value);
    }
    return true;
}

std::string rangeText(long long low, long long high) {
    return "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
}

// The narrower of the type's range and the field's range in play.
long long lowOf(const Field& field, long long typeLow) {
    // Compared as doubles, which hold every int32 exactly, and converted only when the field's
    // bound is the narrower, so an infinite bound never reaches the cast. For the floor, 0 wins
    // over -128.
    return field.range.low > static_cast<double>(typeLow) ? static_cast<long long>(field.range.low) : typeLow;
}

long long highOf(const Field& field, long long typeHigh) {
    return field.range.high < static_cast<double>(typeHigh) ? static_cast<long long>(field.range.high) : typeHigh;
}

// The index must come from findElement, since it is not checked again here.
bool setElement(ProfileRecord& record, const Field& field, int index, const std::string& text,
                std::string& error) {
    long long value;
    if (field.kind == Kind::Int8List) {
        const long long low = lowOf(field, INT8_MIN), high = highOf(field, INT8_MAX);
        // The comma operator sets the message and then returns false; the refusals below work the
        // same way.
        if (!parseInteger(text, low, high, value)) return error = rangeText(low, high), false;
        store<int8_t>(record, field.offset + size_t(index), static_cast<int8_t>(value));
    } else if (field.kind == Kind::Int32List) {
        const long long low = lowOf(field, INT32_MIN), high = highOf(field, INT32_MAX);
        if (!parseInteger(text, low, high, value)) return error = rangeText(low, high), false;
        store<int32_t>(record, field.offset + size_t(index) * 4, static_cast<int32_t>(value));
    } else {
        if (!parseInteger(text, 0, 1, value)) return error = "0 or 1", false;
        store<uint8_t>(record, field.offset + size_t(index), static_cast<uint8_t>(value));
    }
    return true;
}

bool setField(ProfileRecord& record, const Field& field, const std::string& text, std::string& error) {
    long long value = 0;
    std::vector<long long> values;
    auto* bytes = reinterpret_cast<uint8_t*>(&record) + field.offset;
    switch (field.kind) {
    case Kind::Text:
        // One byte of the field is kept for the terminator. The text is stored as typed, so quotes
        // or escapes copied from a dump would become part of the name.
        if (text.size() >= ProfileRecord::kNameBytes) return error = "at most 63 bytes", false;
        // The copy below brings no terminator, so the old name is wiped first; otherwise "Bob"
        // over "Alexander" would read "Bobxander".
        std::memset(bytes, 0, ProfileRecord::kNameBytes);
        std::memcpy(bytes, text.data(), text.size());
        return true;
    case Kind::Int8: {
        const long long low = lowOf(field, INT8_MIN), high = highOf(field, INT8_MAX);
        if (!parseInteger(text, low, high, value)) return error = rangeText(low, high), false;
        store<int8_t>(record, field.offset, static_cast<int8_t>(value));
        return true;
    }
    case Kind::Int32:
    case Kind::Day: {
        // Days have no range in the table, so any int32 is accepted, including days before 1970.
        const long long low = lowOf(field, INT32_MIN), high = highOf(field, INT32_MAX);
        if (!parseInteger(text, low, high, value)) return error = rangeText(low, high), false;
        store<int32_t>(record, field.offset, static_cast<int32_t>(value));
        return true;
    }
    case Kind::Seconds:
        if (!parseInteger(text, 0, UINT32_MAX, value)) return error = rangeText(0, UINT32_MAX), false;
        store<uint32_t>(record, field.offset, static_cast<uint32_t>(value));
        return true;
    case Kind::Float:
    case Kind::FloatSeconds: {
        errno = 0;
        char* end = nullptr;
        float number = std::strtof(text.c_str(), &end);
        // strtof also accepts "nan" and "inf", which only the last test refuses. Text such as
        // "1e50" is too large for a float and is caught through errno.
        if (text.empty() || errno != 0 || *end != '\0' || !std::isfinite(number)) {
            return error = "a number", false;
        }
        // Fields without a range compare against the infinities, so any finite number passes.
        if (number < field.range.low || number > field.range.high) {
            char wanted[64];
            std::snprintf(wanted, sizeof wanted, "a number from %g to %g", field.range.low, field.range.high);
            return error = wanted, false;
        }
        store<float>(record, field.offset, number);
        return true;
    }
    case Kind::Flag:
        if (!parseInteger(text, 0, 1, value)) return error = "0 or 1", false;
        bytes[0] = static_cast<uint8_t>(value);
        return true;
    case Kind::Int8List:
    case Kind::Int32List: {
        bool small = field.kind == Kind::Int8List;
        long long low = small ? lowOf(field, INT8_MIN) : lowOf(field, INT32_MIN);
        long long high = small ? highOf(field, INT8_MAX) : highOf(field, INT32_MAX);
        // A list is replaced as a whole: "tools" takes exactly four values, and "1 2 3" is refused
        // rather than written in part. Single values go through setElement.
        if (!parseList(text, low, high, values) || values.size() != size_t(field.count)) {
            return error = std::to_string(field.count) + " values, each " + rangeText(low, high), false;
        }
        for (int i = 0; i < field.count; ++i) {
            if (small) store<int8_t>(record, field.offset + size_t(i), static_cast<int8_t>(values[size_t(i)]));
            else store<int32_t>(record, field.offset + size_t(i) * 4, static_cast<int32_t>(values[size_t(i)]));
        }
        return true;
    }
    case Kind::IdFlags:
    case Kind::RobotFlags: {
        int firstId = field.kind == Kind::RobotFlags ? 1 : 0;
        // For 100 robots the ids run from 1 to 100, for 16 item slots from 0 to 15, so the index
        // worked out below stays inside the flags.
        if (!parseList(text, firstId, field.count - 1 + firstId, values)) {
            return error = "ids, each " + rangeText(firstId, field.count - 1 + firstId), false;
        }
        // Told apart by offset, because gifts_sent has the same kind but must leave friend_count
        // alone.
        const bool friends = field.offset == offsetof(ProfileRecord, isFriend);
        std::vector<uint8_t> flags(size_t(field.count), 0);
        // Repeated ids fall together: "3 3 7" sets two flags and counts as two friends, which is
        // why the flags are counted and not the values.
        for (long long id : values) flags[size_t(id - firstId)] = 1;
        int set = 0;
        for (uint8_t flag : flags) set += flag;
        // The game never makes more friends than this; a list past it is no profile it could reach.
        if (friends && set > ProfileRecord::kMaxFriends) return error = "at most 50 friends", false;
        // Replaces all flags, so ids missing from the list are cleared and an empty list clears
        // the field.
        std::memcpy(bytes, flags.data(), flags.size());
        // Keeps the count equal to the flags just written. Setting friend_count by its own name
        // changes only the number.
        if (friends) record.friendCnt = set;
        return true;
    }
    case Kind::Messages:
        // These limits only make sure the later casts to int32_t lose nothing; whether a code is
        // valid is decided in the loop below.
        if (!parseList(text, INT32_MIN, INT32_MAX, values) || values.size() > size_t(ProfileRecord::kMessages)) {
            return error = "at most 100 message codes", false;
        }
        // All codes are checked before the array is cleared, so one bad code leaves the old
        // messages in place.
        for (long long code : values) {
            if (!ProfileRanges::isMessageCode(static_cast<int32_t>(code)))
                return error = "code " + std::to_string(code) + " names no robot 1..100 with kind 1 or 2", false;
        }
        // Entries past the new count are left at 0 instead of keeping old codes.
        std::memset(record.messages, 0, sizeof record.messages);
        for (size_t i = 0; i < values.size(); ++i) record.messages[i] = static_cast<int32_t>(values[i]);
        record.messageCnt = static_cast<int32_t>(values.size());
        return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> dump(const ProfileRecord& record) {
    std::vector<std::string> lines;
    for (const Field& field : kFields) {
        std::string value = valueText(record, field);
        // Empty lists end at the equals sign with no trailing space, as in "friends =". An empty
        // name still shows its two quotes.
        lines.push_back(std::string(field.name) + (value.empty() ? " =" : " = " + value));
    }
    return lines;
}

bool describe(const ProfileRecord& record, const std::string& name, std::string& line) {
    // Full names come first, since a name like "weapon.level" contains a dot without naming an
    // element. When neither lookup succeeds, line is left alone.
    if (const Field* field = findField(name)) {
        line = name + " = " + valueText(record, *field);
        return true;
    }
    int index = 0;
    if (const Field* field = findElement(name, index)) {
        line = name + " = " + elementText(record, *field, index);
        return true;
    }
    return false;
}

// The error is written only on failure, so callers should read it only after false.
bool set(ProfileRecord& record, const std::string& name, const std::string& value, std::string& error) {
    if (const Field* field = findField(name)) return setField(record, *field, value, error);
    int index = 0;
    if (const Field* field = findElement(name, index)) return setElement(record, *field, index, value, error);
    error = "no field \"" + name + "\" (see --help)";
    return false;
}

std::string help() {
    std::ostringstream out;
    for (const Field& field : kFields) {
        char line[160];
        // Names are padded to 24 characters so the descriptions line up. A line longer than the
        // buffer would be cut and lose its line break, so descriptions have to stay short.
        std::snprintf(line, sizeof line, "  %-24s %s\n", field.name, field.help);
        out << line;
    }
    out << "Lists are written as in dump, separated by spaces or commas. An element of a list of\n"
           "values or item ids is set alone with NAME.ID, e.g. \"tools.2 5\" or \"weapon.unlocked.3 1\".\n";
    return out.str();
}

}  // namespace profile_fields
