#pragma once
// One JSON line per event announced on the message signal, read from the data store.
#include <string>

class CDataManage;

// Bytes as a JSON string: valid UTF-8 passes, quotes, backslashes, control bytes and stray bytes
// are escaped, so no reply can break the line or the terminal.
std::string jsonString(const char* bytes);
// The event as one line (no newline). A null store gives just the command.
std::string eventJson(unsigned int command, const CDataManage* store);
