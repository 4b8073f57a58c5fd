#include "NetRequests.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "net/qGameClient.h"

namespace {

// The user argument of the requests is not sent; the tool passes 0.
constexpr int kUnsentUser = 0;

bool parseInt(const std::string& text, int& value) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long parsed = strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != 0 || parsed < INT_MIN || parsed > INT_MAX) return false;
    value = int(parsed);
    return true;
}

bool call(const std::string& name, const int* n, const char* const* t) {
    if (name == "login") return login(t[0], t[1]);
    if (name == "updateUserInfo") return updateUserInfo(n[0], n[1], n[2], t[0]);
    if (name == "updateNick") return updateNick(kUnsentUser, t[0]);
    if (name == "addFriendReq") return addFriendReq(kUnsentUser, n[0]);
    if (name == "delFriendReq") return delFriendReq(kUnsentUser, n[0]);
    if (name == "addFriend") return addFriend(kUnsentUser, n[0]);
    if (name == "getFriendList") return getFriendList(kUnsentUser);
    if (name == "getFriendReqList") return getFriendReqList(kUnsentUser);
    if (name == "getLeaveMessageList") return getLeaveMessageList(kUnsentUser);
    if (name == "getGiftList") return getGiftList(kUnsentUser);
    if (name == "leaveMessage") return leaveMessage(kUnsentUser, n[0], t[0]);
    if (name == "gift") return gift(kUnsentUser, n[0], n[1], n[2], t[0]);
    if (name == "removeLeaveMessage") return removeLeaveMessage(kUnsentUser, n[0]);
    if (name == "getGift") return getGift(kUnsentUser, n[0]);
    return false;
}

}  // namespace

const std::vector<NetRequest>& netRequests() {
    static const std::vector<NetRequest> requests = {
        {"login", "tt", "login NAME PASSWORD"},
        {"updateUserInfo", "iiit", "updateUserInfo A B C TEXT"},
        {"updateNick", "t", "updateNick NICK"},
        {"addFriendReq", "i", "addFriendReq FRIENDID"},
        {"delFriendReq", "i", "delFriendReq FRIENDID"},
        {"addFriend", "i", "addFriend FRIENDID"},
        {"getFriendList", "", "getFriendList"},
        {"getFriendReqList", "", "getFriendReqList"},
        {"getLeaveMessageList", "", "getLeaveMessageList"},
        {"getGiftList", "", "getGiftList"},
        {"leaveMessage", "it", "leaveMessage FRIENDID TEXT"},
        {"gift", "iiit", "gift A B C TEXT"},
        {"removeLeaveMessage", "i", "removeLeaveMessage ID"},
        {"getGift", "i", "getGift ID"},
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
    for (size_t i = 0; i < expected; ++i) {
        if (request.arguments[i] == 't') {
            texts[textCount++] = arguments[i].c_str();
        } else if (!parseInt(arguments[i], numbers[numberCount++])) {
            error = "not a number: " + arguments[i] + " (usage: " + request.usage + ")";
            return false;
        }
    }
    return true;
}

bool checkNetArguments(const NetRequest& request, const std::vector<std::string>& arguments, std::string& error) {
    int numbers[4] = {};
    const char* texts[4] = {};
    error.clear();
    return splitArguments(request, arguments, numbers, texts, error);
}

bool sendNetRequest(const NetRequest& request, const std::vector<std::string>& arguments) {
    int numbers[4] = {};
    const char* texts[4] = {};
    std::string error;
    return splitArguments(request, arguments, numbers, texts, error) && call(request.name, numbers, texts);
}
