/*
 * Forwards the game's calls to the free functions of the network client, turning strings into C
 * strings on the way. The request methods give back no result, so a caller learns nothing here
 * about success. The shutdown in end runs in the reverse order of init.
 */
#include "net/KORNetwork.h"

#include <cstdlib>

#include "net/qGameClient.h"
#include "net/qInitial.h"
#include "net/qMina.h"

void KORNetwork::init() {
    qInitial();
    NET_Init();
}

void KORNetwork::end() {
    NET_End();
    qUnInitial();
}

bool KORNetwork::setServer(const std::string& hostAndPort) {
    // The last colon is the separator, so the colons inside an IPv6 host stay with it:
    // "[::1]:22030" splits into "[::1]" and "22030".
    const size_t colon = hostAndPort.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= hostAndPort.size()) return false;
    const std::string portText = hostAndPort.substr(colon + 1);
    // Digits only, so signs and blanks are refused, and five at most, which keeps atoi well within
    // int.
    if (portText.size() > 5 || portText.find_first_not_of("0123456789") != std::string::npos) return false;
    return setServer(hostAndPort.substr(0, colon), atoi(portText.c_str()));
}

bool KORNetwork::setServer(const std::string& host, int port) { return NET_SetServer(host.c_str(), port); }

void KORNetwork::setMaxReplyLength(uint32_t bytes) { qMina::setMaxPacketLength(bytes); }
uint32_t KORNetwork::maxReplyLength() { return qMina::getMaxPacketLength(); }

std::string KORNetwork::serverHost() { return NET_GetServerHost(); }
int KORNetwork::serverPort() { return NET_GetServerPort(); }

void KORNetwork::userLogin(const std::string& name, const std::string& password) {
    login(name.c_str(), password.c_str());
}
void KORNetwork::userUpdate(int a, int b, int c, const std::string& text) { updateUserInfo(a, b, c, text.c_str()); }
void KORNetwork::friendList(int user) { getFriendList(user); }
void KORNetwork::friendAdd(int user, int id) { addFriendReq(user, id); }
void KORNetwork::friendDelete(int user, int id) { delFriendReq(user, id); }
void KORNetwork::friendRequstList(int user) { getFriendReqList(user); }
// friendAdd goes to addFriendReq; addFriend is reached from here.
void KORNetwork::friendRequstRecive(int user, int id) { addFriend(user, id); }
void KORNetwork::giftList(int user) { getGiftList(user); }
void KORNetwork::giftGive(int user, int a, int b, int c, const std::string& text) {
    gift(user, a, b, c, text.c_str());
}
void KORNetwork::giftRecive(int user, int id) { getGift(user, id); }
void KORNetwork::messageList(int user) { getLeaveMessageList(user); }
void KORNetwork::messageAdd(int user, int id, const std::string& text) { leaveMessage(user, id, text.c_str()); }
void KORNetwork::messageDelete(int user, int id) { removeLeaveMessage(user, id); }
