// Which server names a connection may be opened to; shared by every build of the client.
#include <cctype>
#include <cstring>

#include "net/qSocket.h"

bool qSocket::isValidHost(const char* host) {
    if (!host || !*host || strlen(host) >= size_t(kHostCapacity)) return false;
    const size_t length = strlen(host);
    if (host[0] == '[') {
        if (length < 3 || host[length - 1] != ']') return false;
        for (size_t i = 1; i + 1 < length; ++i)
            if (!isxdigit(static_cast<unsigned char>(host[i])) && host[i] != ':' && host[i] != '.') return false;
        return true;
    }
    for (size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(host[i]);
        if (!isalnum(c) && c != '.' && c != '-') return false;
    }
    return true;
}
