#pragma once
// The game's protocol client: requests become packets for one game server, replies become records
// in the data store (CDataManage) announced on g_msg_sig as (command id, store).
// Packets, both ways: little-endian length of what follows, command id, payload.
#include <cstdint>
#include <string>

#include "net/qSlotSignal.h"

class qOutBuffer;
struct qNetData;

constexpr int kServerConnectionId = 219;
constexpr int kDefaultServerPort = 22030;
// Loopback by default, so nothing leaves the machine until a server is configured.
constexpr const char* kDefaultServerHost = "127.0.0.1";
// Announced with a null payload when the server cannot be reached.
constexpr uint32_t kConnectFailedEvent = 100;

extern qslot::signal2<unsigned int, void*> g_msg_sig;
extern bool e_qIsConnected;

using qCmdEventHandler = bool (*)(uint32_t command, qOutBuffer& reply);

void NET_Init();
// Stops the worker and the dispatch and drops the connection.
void NET_End();
// The server later requests connect to; false (nothing changed) for a bad host or port.
bool NET_SetServer(const char* host, int port);
const char* NET_GetServerHost();
int NET_GetServerPort();

bool G_ConnectTo(const char* host, int port, int id);
bool G_Send(qNetData* packet);
bool G_Send(int size, uint32_t command, const char* format, ...);
// Builds a packet without sending it; null when the cache is exhausted or the fields do not fit.
qNetData* G_Pack(int size, uint32_t command, const char* format, ...);

void G_registerCmdEventHandler(uint32_t command, qCmdEventHandler handler);
void G_unRegisterCmdEventHandler(uint32_t command);
qCmdEventHandler __CmdEventHandlerFinder(uint32_t command);

// The decoder's background handler: decodes a reply into the store and announces it.
bool _MsgEventHandler(qNetData* packet);

bool login(const char* name, const char* password);
bool updateUserInfo(int a, int b, int c, const char* text);
bool updateNick(int user, const char* nick);
bool addFriendReq(int user, int friendId);
bool delFriendReq(int user, int friendId);
bool addFriend(int user, int friendId);
bool getFriendList(int user);
bool getFriendReqList(int user);
bool getLeaveMessageList(int user);
bool getGiftList(int user);
bool leaveMessage(int user, int friendId, const char* text);
bool gift(int user, int a, int b, int c, const char* text);
bool removeLeaveMessage(int user, int id);
bool getGift(int user, int id);
void updateScore(int a, int b);
