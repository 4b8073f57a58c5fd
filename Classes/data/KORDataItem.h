#pragma once
// One named attribute binding of a record: which XML attribute feeds which setter.
#include <cstdint>
#include <cstring>
#include <string>

#include <tinyxml2.h>

template <class Record>
struct KORDataItem {
    enum Kind { Integer = 0, Text = 1 };

    const char* name;
    Kind kind;
    void (Record::*intSetter)(int32_t) = nullptr;
    void (Record::*textSetter)(const std::string&) = nullptr;

    void callfunc(Record& record, const char* text) const { (record.*textSetter)(text); }
};

// Compares the attribute's name with the bindings in their order and feeds the first match;
// false when none matches. A value that is no number reads as 0.
template <class Record, class Bindings>
bool applyDataItem(Record& record, const Bindings& bindings, const tinyxml2::XMLAttribute* attribute) {
    if (!attribute) return false;
    for (const KORDataItem<Record>& item : bindings) {
        if (std::strcmp(item.name, attribute->Name()) != 0) continue;
        if (item.kind == KORDataItem<Record>::Integer) (record.*item.intSetter)(attribute->IntValue());
        else item.callfunc(record, attribute->Value());
        return true;
    }
    return false;
}
