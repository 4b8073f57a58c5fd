#pragma once
// The save file's fields by name, as the support tool prints and changes them.
#include <string>
#include <vector>

#include "profile/ProfileRecord.h"

namespace profile_fields {

// One "name = value" line per field, in record order.
std::vector<std::string> dump(const ProfileRecord& record);
// The line of one field (or of one element, "tools.2").
bool describe(const ProfileRecord& record, const std::string& name, std::string& line);
// Changes one field from text in the dump's own form; false with a reason on bad input.
bool set(ProfileRecord& record, const std::string& name, const std::string& value,
         std::string& error);
// The field list for --help.
std::string help();

}  // namespace profile_fields
