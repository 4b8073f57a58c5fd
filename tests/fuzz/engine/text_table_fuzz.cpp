// Any bytes as the game's text table (xml/txt-ch.xml, a property list): the table loads or is
// empty, and every key it holds, and a few it does not, answers a string.
#include <cstdlib>
#include <string>

#include "EngineFuzz.h"
#include "engine/platform/Plist.h"
#include "shell/ZDDictionary.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::filesystem::create_directories(engineFuzzFolder() + "xml");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    writeFuzzInput("xml/txt-ch.xml", data, size);
    ZDDictionary::destroyInstance();
    ZDDictionary* table = ZDDictionary::getInstance();
    const engine::PlistValue document = engine::plist::load("xml/txt-ch.xml");
    for (const auto& [key, value] : document.asDictionary()) {
        const std::string text = table->request(key);
        if (value.isString() && text != value.asString()) abort();
    }
    (void)table->request("");
    (void)table->request("shop", 3);
    (void)table->request("no such key", -2147483647 - 1);
    ZDDictionary::destroyInstance();
    return 0;
}
