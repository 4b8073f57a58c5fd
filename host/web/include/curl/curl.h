#pragma once
// The browser build has no libcurl: its connections are offline (host/web/offline/qSocket.cpp).
// The client's start-up and clean-up of the library are all that is left to answer.
#define CURL_GLOBAL_ALL 3L
inline int curl_global_init(long) { return 0; }
inline void curl_global_cleanup() {}
