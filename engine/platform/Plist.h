#pragma once
// XML property lists: the text table, atlas frame lists and emitter descriptions.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class PlistValue {
public:
    enum class Kind { None, String, Integer, Real, Boolean, Array, Dictionary };
    using Dictionary = std::map<std::string, PlistValue>;
    using Array = std::vector<PlistValue>;

    PlistValue() = default;
    static PlistValue makeString(std::string text);
    static PlistValue makeInteger(long long value);
    static PlistValue makeReal(double value);
    static PlistValue makeBoolean(bool value);
    static PlistValue makeArray(Array items);
    static PlistValue makeDictionary(Dictionary entries);

    Kind kind() const { return m_kind; }
    bool isString() const { return m_kind == Kind::String; }
    bool isDictionary() const { return m_kind == Kind::Dictionary; }
    bool isArray() const { return m_kind == Kind::Array; }

    // Conversions are lenient the way property lists are used: numbers read from strings and back.
    std::string asString() const;
    double asReal() const;
    long long asInteger() const;
    bool asBoolean() const;
    const Dictionary& asDictionary() const;
    const Array& asArray() const;

    // Dictionary lookup; a None value when this is no dictionary or the key is missing.
    const PlistValue& operator[](const std::string& key) const;
    bool has(const std::string& key) const;

private:
    Kind m_kind = Kind::None;
    std::string m_text;
    double m_number = 0;
    std::shared_ptr<Array> m_array;
    std::shared_ptr<Dictionary> m_dictionary;
};

namespace plist {
// Parses the document's top-level value; None (and a log line) when it is no property list.
PlistValue parse(const std::string& xml);
// Reads an asset by name through Files.
PlistValue load(const std::string& name);
// Writes a value back as an XML property list (tools write frame lists and emitters with it).
std::string serialize(const PlistValue& value);
}  // namespace plist

}  // namespace engine
