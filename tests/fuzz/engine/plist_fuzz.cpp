// Any bytes as a property list: parsing, every conversion of every value and writing the value back
// stay defined; what is written back parses to the same document.
#include <cstdlib>
#include <string>

#include "EngineFuzz.h"
#include "engine/platform/Plist.h"

namespace {

void touchEverything(const engine::PlistValue& value, int depth) {
    (void)value.asString();
    (void)value.asReal();
    (void)value.asInteger();
    (void)value.asBoolean();
    if (depth > 64) return;
    for (const engine::PlistValue& item : value.asArray()) touchEverything(item, depth + 1);
    for (const auto& [key, item] : value.asDictionary()) touchEverything(item, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engineFuzzFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const engine::PlistValue value = engine::plist::parse(std::string(reinterpret_cast<const char*>(data), size));
    touchEverything(value, 0);
    if (value.kind() == engine::PlistValue::Kind::None) return 0;
    const std::string written = engine::plist::serialize(value);
    const std::string again = engine::plist::serialize(engine::plist::parse(written));
    if (again != written) abort();
    return 0;
}
