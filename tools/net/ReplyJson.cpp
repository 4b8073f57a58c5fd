/*
 * Builds one JSON object by appending text, from a command number and whatever the data store
 * holds at that moment. The command number decides which part of the store is read, and a small
 * writer for each record type adds its members through a shared key helper. Record texts go
 * through one escaping routine, while keys are written as they are and must need no escaping.
 * Nothing is kept between calls.
 */
#include "ReplyJson.h"

#include <cstdio>
#include <cstring>

#include "net/CDataManage.h"

namespace {

void appendEscapedByte(std::string& out, unsigned char byte) {
    char code[8];
    snprintf(code, sizeof code, "\\u%04x", byte);
    out += code;
}

// Length of the well-formed UTF-8 sequence at bytes (1..4), or 0.
size_t utf8Length(const unsigned char* bytes) {
    const unsigned char lead = bytes[0];
    size_t length;
    unsigned int min;
    unsigned int code;
    // Leads 0xC0 and 0xC1 are left out because they could only encode values below 0x80, which
    // take a single byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, min = 0x80, code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, min = 0x800, code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, min = 0x10000, code = lead & 0x07;
    } else {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        // A terminating zero fails this test too, so a sequence cut off by the end of the text is
        // not read past it.
        if ((bytes[i] & 0xC0) != 0x80) return 0;
        code = (code << 6) | (bytes[i] & 0x3F);
    }
    // Refuses overlong forms, values past Unicode's end and surrogates. E2 82 AC gives 0x20AC and
    // passes; E0 80 80 gives 0, below the minimum 0x800, and fails.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

// Opens the next member of the object being written: a comma first unless it is the first.
void appendKey(std::string& out, const char* key) {
    // Looks at the last character written, so out must not be empty.
    if (out.back() != '{') out += ',';
    out += '"';
    out += key;
    out += "\":";
}

void appendString(std::string& out, const char* key, const char* value) {
    appendKey(out, key);
    out += jsonString(value);
}

void appendInt(std::string& out, const char* key, int value) {
    appendKey(out, key);
    out += std::to_string(value);
}

std::string userJson(const sUser& user) {
    std::string out = "{";
    appendInt(out, "id", user.id);
    appendString(out, "name", user.name);
    appendInt(out, "character", user.character);
    appendInt(out, "level", user.level);
    return out + "}";
}

std::string leaveMsgJson(const sLeaveMsg& message) {
    std::string out = "{";
    appendInt(out, "id", message.id);
    appendString(out, "text1", message.text1);
    appendString(out, "text2", message.text2);
    appendString(out, "text3", message.text3);
    return out + "}";
}

std::string sysMsgJson(const sSysMsg& message) {
    std::string out = "{";
    appendInt(out, "id", message.id);
    appendString(out, "text1", message.text1);
    appendString(out, "text2", message.text2);
    appendInt(out, "value1", message.value1);
    appendInt(out, "value2", message.value2);
    appendString(out, "text3", message.text3);
    return out + "}";
}

template <typename Record, typename Writer>
std::string listJson(const char* key, const std::vector<Record*>& records, Writer writer) {
    // Yields a bare member without a leading comma, which the caller adds. No records give an
    // empty array.
    std::string out = "\"";
    out += key;
    out += "\":[";
    for (size_t i = 0; i < records.size(); ++i) {
        if (i) out += ',';
        out += writer(*records[i]);
    }
    return out + "]";
}

}  // namespace

std::string jsonString(const char* bytes) {
    std::string out = "\"";
    // A null pointer is written as an empty string.
    const auto* at = reinterpret_cast<const unsigned char*>(bytes ? bytes : "");
    while (*at) {
        const unsigned char byte = *at;
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += char(byte);
            ++at;
        } else if (byte == '\n') {
            out += "\\n", ++at;
        } else if (byte == '\t') {
            out += "\\t", ++at;
        } else if (byte == '\r') {
            out += "\\r", ++at;
        } else if (byte < 0x20 || byte == 0x7F) {
            appendEscapedByte(out, byte), ++at;
        } else if (byte < 0x80) {
            out += char(byte), ++at;
        } else if (const size_t length = utf8Length(at)) {
            out.append(reinterpret_cast<const char*>(at), length);
            at += length;
        } else {
            // Only the bad byte is consumed, so a valid character right after it is still
            // recognised.
            appendEscapedByte(out, byte), ++at;
        }
    }
    return out + "\"";
}

std::string eventJson(unsigned int command, const CDataManage* store) {
    std::string out = "{\"cmd\":" + std::to_string(command);
    if (!store) return out + "}";
    switch (command) {
        case 20000:
            // Without a current user the line carries the command alone.
            if (store->getCurUser()) out += ",\"user\":" + userJson(*store->getCurUser());
            break;
        case 20007: out += "," + listJson("users", store->getUsers(), userJson); break;
        case 20008: out += "," + listJson("messages", store->getLeaveMsgs(), leaveMsgJson); break;
        case 20009: out += "," + listJson("system", store->getSysMsgs(), sysMsgJson); break;
        case 20014:
            appendString(out, "text", store->getResultText());
            break;
        default:
            // Commands without a case of their own report the store's result number.
            appendInt(out, "result", store->getResult());
            break;
    }
    return out + "}";
}
