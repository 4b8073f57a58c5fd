#pragma once
// Whole-file helpers; names are relative to the writable folder.
#include <cstdint>

bool COM_saveToFile(const char* name, const void* data, uint32_t length);
uint32_t COM_getFileSize(const char* name);
// A new block (the caller frees it) or null; size is stored when asked for.
char* COM_readFile(const char* name, const char* mode, uint32_t* size);
bool COM_readFileToBuffer(char* buffer, uint32_t capacity, const char* name, const char* mode, uint32_t* size);
bool COM_removeFile(const char* name);
