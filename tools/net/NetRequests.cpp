/*
 * Maps each request name typed on the command line to the client call behind it, and turns the
 * typed words into the arguments that call takes. A lookup by name yields a table entry, whose
 * letter string says how many words are needed and which of them are numbers. Checking and sending
 * share one splitting step. The check hands back the reason for a refusal, while the send repeats
 * the split and drops that reason, so a caller that wants a message checks first.
 */
#include "NetRequests.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "net/qGameClient.h"

namespace {

// The user argument of the requests is not sent; the tool passes 0.
constexpr int kUnsentUser = 0;

// The whole text must be a number: "12x" stops at the x and is refused. On failure value keeps
// what it held.
bool parseInt(const std::string& text, int& value) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long parsed = strtol(text.c_str(), &end, 10);
    // Where long is wider than int, "3000000000" parses without an error, so the int limits are
    // compared as well.
    if (errno != 0 || *end != 0 || parsed < INT_MIN || parsed > INT_MAX) return false;
    value = int(parsed);
    return true;
}

}  // namespace

const std::vector<NetRequest>& netRequests() {
    // Each lambda may index only as many numbers and texts as its letter string has of 'i' and
    // 't': "iiit" fills n[0] to n[2] and t[0]. The table is built on the first call and lives
    // until exit, so pointers to its entries stay valid.
    static const std::vector<NetRequest> requests = {
        {"login", "tt", "login NAME PASSWORD", [](const int*, const char* const* t) { return login(t[0], t[1]); }},
        {"updateUserInfo", "iiit", "updateUserInfo A B C TEXT",
         [](const int* n, const char* const* t) { return updateUserInfo(n[0], n[1], n[2], t[0]); }},
        {"updateNick", "t", "updateNick NICK",
         [](const int*, const char* const* t) { return updateNick(kUnsentUser, t[0]); }},
        {"addFriendReq", "i", "addFriendReq FRIENDID",
         [](const int* n, const char* const*) { return addFriendReq(kUnsentUser, n[0]); }},
        {"delFriendReq", "i", "delFriendReq FRIENDID",
         [](const int* n, const char* const*) { return delFriendReq(kUnsentUser, n[0]); }},
        {"addFriend", "i", "addFriend FRIENDID",
         [](const int* n, const char* const*) { return addFriend(kUnsentUser, n[0]); }},
        {"getFriendList", "", "getFriendList",
         [](const int*, const char* const*) { return getFriendList(kUnsentUser); }},
        {"getFriendReqList", "", "getFriendReqList",
         [](const int*, const char* const*) { return getFriendReqList(kUnsentUser); }},
        {"getLeaveMessageList", "", "getLeaveMessageList",
         [](const int*, const char* const*) { return getLeaveMessageList(kUnsentUser); }},
        {"getGiftList", "", "getGiftList", [](const int*, const char* const*) { return getGiftList(kUnsentUser); }},
        {"leaveMessage", "it", "leaveMessage FRIENDID TEXT",
         [](const int* n, const char* const* t) { return leaveMessage(kUnsentUser, n[0], t[0]); }},
        {"gift", "iiit", "gift A B C TEXT",
         [](const int* n, const char* const* t) { return gift(kUnsentUser, n[0], n[1], n[2], t[0]); }},
        {"removeLeaveMessage", "i", "removeLeaveMessage ID",
         [](const int* n, const char* const*) { return removeLeaveMessage(kUnsentUser, n[0]); }},
        {"getGift", "i", "getGift ID", [](const int* n, const char* const*) { return getGift(kUnsentUser, n[0]); }},
    };
    return requests;
}

const NetRequest* findNetRequest(const std::string& name) {
    for (const NetRequest& request : netRequests())
        if (name == request.name) return &request;
    return nullptr;
}

// Splits the arguments into numbers and texts in their order; false with `error` set.
static bool splitArguments(const NetRequest& request, const std::vector<std::string>& arguments, int* numbers,
                    const char** texts, std::string& error) {
    const size_t expected = strlen(request.arguments);
    if (arguments.size() != expected) {
        error = std::string("usage: ") + request.usage;
        return false;
    }
    int numberCount = 0;
    int textCount = 0;
    // Numbers and texts are counted apart: "it" with the words 7 and hi gives numbers[0] = 7 and
    // texts[0] = "hi".
    for (size_t i = 0; i < expected; ++i) {
        if (request.arguments[i] == 't') {
            // The pointer borrows the caller's string, so the arguments must outlive the arrays.
            texts[textCount++] = arguments[i].c_str();
        } else if (!parseInt(arguments[i], numbers[numberCount++])) {
            error = "not a number: " + arguments[i] + " (usage: " + request.usage + ")";
            return false;
        }
    }
    return true;
}

bool checkNetArguments(const NetRequest& request, const std::vector<std::string>& arguments, std::string& error) {
    // Four slots of each kind cover the longest letter string in the table; a request with more
    // than four of one kind needs larger arrays here and in sendNetRequest.
    int numbers[4] = {};
    const char* texts[4] = {};
    error.clear();
    return splitArguments(request, arguments, numbers, texts, error);
}

bool sendNetRequest(const NetRequest& request, const std::vector<std::string>& arguments) {
    int numbers[4] = {};
    const char* texts[4] = {};
    std::string error;
    // The client is called only after a complete split, never with half-filled arrays.
    return splitArguments(request, arguments, numbers, texts, error) && request.send(numbers, texts);
}
