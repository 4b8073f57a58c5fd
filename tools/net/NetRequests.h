#pragma once
// The client's requests by their function names, with their arguments as typed on the command line.
#include <string>
#include <vector>

struct NetRequest {
    const char* name;
    // One letter per argument: 'i' a number, 't' a text.
    const char* arguments;
    const char* usage;
    // Calls the client with the arguments split into numbers and texts, in their order.
    bool (*send)(const int* numbers, const char* const* texts);
};

const std::vector<NetRequest>& netRequests();
const NetRequest* findNetRequest(const std::string& name);
// False with `error` set when the arguments do not fit the request.
bool checkNetArguments(const NetRequest& request, const std::vector<std::string>& arguments, std::string& error);
// Sends the request with checked arguments; false when the client could not send it.
bool sendNetRequest(const NetRequest& request, const std::vector<std::string>& arguments);
