/*
 * Turns XML property list text into a tree of PlistValue nodes and back into text. Parsing walks
 * the tinyxml2 elements recursively and builds each value through the make functions, which set
 * the kind and the one field that kind uses. The accessors read that field back, converting
 * between scalar kinds and falling back to an empty or zero value instead of failing. Arrays and
 * dictionaries sit behind shared pointers, so copying a value shares its container and does not
 * duplicate it. Writing walks the same tree and indents by depth.
 */
#include "engine/platform/Plist.h"

#include <tinyxml2.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
// Doubles outside the range of long long (1e300, infinities) saturate and NaN reads 0: the cast
// itself would be undefined.
long long saturatingInteger(double value) {
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    if (std::isnan(value)) return 0;
    // LLONG_MAX has no exact double and would round up to 2^63, so the test is >= 2^63; the
    // largest double below that still fits the cast.
    if (value >= kLimit) return LLONG_MAX;
    if (value <= -kLimit) return LLONG_MIN;
    return static_cast<long long>(value);
}
}  // namespace

PlistValue PlistValue::makeString(std::string text) {
    PlistValue v;
    v.m_kind = Kind::String;
    v.m_text = std::move(text);
    return v;
}

PlistValue PlistValue::makeInteger(long long value) {
    PlistValue v;
    v.m_kind = Kind::Integer;
    // Integers share the double field with reals and booleans, so they are exact up to 2^53 in
    // magnitude.
    v.m_number = static_cast<double>(value);
    return v;
}

PlistValue PlistValue::makeReal(double value) {
    PlistValue v;
    v.m_kind = Kind::Real;
    v.m_number = value;
    return v;
}

PlistValue PlistValue::makeBoolean(bool value) {
    PlistValue v;
    v.m_kind = Kind::Boolean;
    v.m_number = value ? 1 : 0;
    return v;
}

PlistValue PlistValue::makeArray(Array items) {
    PlistValue v;
    v.m_kind = Kind::Array;
    v.m_array = std::make_shared<Array>(std::move(items));
    return v;
}

PlistValue PlistValue::makeDictionary(Dictionary entries) {
    PlistValue v;
    v.m_kind = Kind::Dictionary;
    v.m_dictionary = std::make_shared<Dictionary>(std::move(entries));
    return v;
}

std::string PlistValue::asString() const {
    switch (m_kind) {
        case Kind::String: return m_text;
        case Kind::Integer: return std::to_string(saturatingInteger(m_number));
        case Kind::Real: {
            char buffer[64];
            // %g keeps six significant digits: 0.1234567 reads as 0.123457. serializeValue formats
            // reals itself to keep more.
            snprintf(buffer, sizeof buffer, "%g", m_number);
            return buffer;
        }
        case Kind::Boolean: return m_number != 0 ? "true" : "false";
        default: return {};
    }
}

double PlistValue::asReal() const {
    // strtod reads the longest numeric prefix, so "12px" gives 12 and "abc" gives 0. Containers
    // and None never set m_number and read 0.
    if (m_kind == Kind::String) return strtod(m_text.c_str(), nullptr);
    return m_number;
}

long long PlistValue::asInteger() const {
    // Text is read as a base 10 prefix, so "1.9" gives 1, the same as the real 1.9, which the cast
    // cuts towards zero.
    if (m_kind == Kind::String) return strtoll(m_text.c_str(), nullptr, 10);
    return saturatingInteger(m_number);
}

bool PlistValue::asBoolean() const {
    // Just these two spellings count as true: "True" and "yes" read false, and so does "2",
    // although the integer 2 reads true.
    if (m_kind == Kind::String) return m_text == "true" || m_text == "1";
    return m_number != 0;
}

const PlistValue::Dictionary& PlistValue::asDictionary() const {
    // The empty dictionary is static because a reference is returned: it must outlive the call
    // when this value holds no dictionary.
    static const Dictionary empty;
    return m_dictionary ? *m_dictionary : empty;
}

const PlistValue::Array& PlistValue::asArray() const {
    static const Array empty;
    return m_array ? *m_array : empty;
}

const PlistValue& PlistValue::operator[](const std::string& key) const {
    // Returning a shared None value lets lookups be chained: in value["a"]["b"] a missing "a"
    // yields none, which has no dictionary and yields none again.
    static const PlistValue none;
    if (!m_dictionary) return none;
    auto it = m_dictionary->find(key);
    return it == m_dictionary->end() ? none : it->second;
}

bool PlistValue::has(const std::string& key) const {
    return m_dictionary && m_dictionary->count(key) > 0;
}

namespace plist {
namespace {

// Converts one element and, through recursion, everything below it. An element name it does not
// know becomes None, which an array still stores as an item, so later indices do not shift.
PlistValue parseElement(const tinyxml2::XMLElement* element) {
    const char* name = element->Name();
    // GetText returns null for an element without text, so <string/> becomes an empty string and
    // <integer/> becomes 0.
    const char* text = element->GetText();
    std::string body = text ? text : "";
    if (!strcmp(name, "string")) return PlistValue::makeString(body);
    if (!strcmp(name, "integer")) return PlistValue::makeInteger(strtoll(body.c_str(), nullptr, 10));
    if (!strcmp(name, "real")) return PlistValue::makeReal(strtod(body.c_str(), nullptr));
    if (!strcmp(name, "true")) return PlistValue::makeBoolean(true);
    if (!strcmp(name, "false")) return PlistValue::makeBoolean(false);
    if (!strcmp(name, "array")) {
        PlistValue::Array items;
        for (auto* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
            items.push_back(parseElement(child));
        return PlistValue::makeArray(std::move(items));
    }
    if (!strcmp(name, "dict")) {
        PlistValue::Dictionary entries;
        // Steps from key to key and takes the element right after each as its value. In
        // <key>a</key><key>b</key><true/> the value of "a" is the second key element, which parses
        // to None, while "b" still gets true.
        for (auto* key = element->FirstChildElement("key"); key; key = key->NextSiblingElement("key")) {
            const auto* value = key->NextSiblingElement();
            // A last key with nothing after it is dropped.
            if (!value) break;
            const char* keyText = key->GetText();
            // Assignment lets the later of two equal keys win.
            entries[keyText ? keyText : ""] = parseElement(value);
        }
        return PlistValue::makeDictionary(std::move(entries));
    }
    return {};
}

// Quotes stay as they are: the text is placed between tags, never inside an attribute, where they
// would need escaping.
void escape(std::string& out, const std::string& text) {
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
}

void serializeValue(std::string& out, const PlistValue& value, int depth) {
    std::string indent(static_cast<size_t>(depth) * 2, ' ');
    switch (value.kind()) {
        case PlistValue::Kind::String:
            out += indent + "<string>";
            escape(out, value.asString());
            out += "</string>\n";
            break;
        case PlistValue::Kind::Integer:
            out += indent + "<integer>" + value.asString() + "</integer>\n";
            break;
        case PlistValue::Kind::Real: {
            char buffer[64];
            // Nine significant digits are enough for any float value to survive being written and
            // read back; a double may lose its last digits.
            snprintf(buffer, sizeof buffer, "%.9g", value.asReal());
            out += indent + "<real>" + buffer + "</real>\n";
            break;
        }
        case PlistValue::Kind::Boolean:
            out += indent + (value.asBoolean() ? "<true/>\n" : "<false/>\n");
            break;
        case PlistValue::Kind::Array:
            out += indent + "<array>\n";
            for (const PlistValue& item : value.asArray()) serializeValue(out, item, depth + 1);  // None writes nothing
            out += indent + "</array>\n";
            break;
        case PlistValue::Kind::Dictionary:
            out += indent + "<dict>\n";
            // The map iterates in key order, so entries come out sorted whatever their order in
            // the source, and equal dictionaries give equal text.
            for (const auto& [key, item] : value.asDictionary()) {
                // A key without a value would take the next key as its value when read back.
                if (item.kind() == PlistValue::Kind::None) continue;
                // Keys sit one level below <dict>, hence the two extra spaces, which match the
                // indent that depth + 1 gives the value.
                out += indent + "  <key>";
                escape(out, key);
                out += "</key>\n";
                serializeValue(out, item, depth + 1);
            }
            out += indent + "</dict>\n";
            break;
        case PlistValue::Kind::None:
            break;
    }
}

}  // namespace

PlistValue parse(const std::string& xml) {
    tinyxml2::XMLDocument document;
    if (document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        log::write("plist: parse error: %s", document.ErrorStr());
        return {};
    }
    const tinyxml2::XMLElement* root = document.FirstChildElement("plist");
    // A different root element and an empty <plist/> both end up with no top value and share the
    // log line below.
    const tinyxml2::XMLElement* top = root ? root->FirstChildElement() : nullptr;
    if (!top) {
        log::write("plist: no <plist> value");
        return {};
    }
    return parseElement(top);
}

PlistValue load(const std::string& name) {
    std::string xml;
    if (!Files::instance().readText(name, xml)) return {};
    return parse(xml);
}

std::string serialize(const PlistValue& value) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
    // A None value writes nothing between the plist tags, and parse reads such a document back as
    // None.
    serializeValue(out, value, 0);
    out += "</plist>\n";
    return out;
}

}  // namespace plist
}  // namespace engine
