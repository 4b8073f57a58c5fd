#pragma once
// Common base of every record read from the data tables.

namespace tinyxml2 {
class XMLAttribute;
}

class KORCommonData {
public:
    // Applies one XML attribute to the record; the base knows none.
    virtual void selectItem(const tinyxml2::XMLAttribute* attribute);
    // Writes the record to the log.
    virtual void getTestInfo();

protected:
    KORCommonData() = default;
    KORCommonData(const KORCommonData&) = default;
    KORCommonData& operator=(const KORCommonData&) = default;
    // Not virtual: records are released as their concrete type, never through this base.
    ~KORCommonData() = default;
};
