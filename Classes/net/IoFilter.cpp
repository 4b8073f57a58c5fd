/*
 * Logs the name and byte count in each direction, leaving the buffer and length untouched.
 */
#include "net/IoFilter.h"

#include "engine/platform/Log.h"

char* defFilter::In(char* bytes, int& length) {
    engine::log::write("[%s] [In] Size: %d ", name().c_str(), length);
    return bytes;
}

char* defFilter::Out(char* bytes, int& length) {
    engine::log::write("[%s] [Out] Size: %d ", name().c_str(), length);
    return bytes;
}
