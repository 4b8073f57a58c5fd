#pragma once
// The game's door to the network client.
#include <cstdint>
#include <string>

class KORNetwork {
public:
    // Called once by the loading sequence; opens nothing until the first request.
    static void init();
    // Stops the worker thread and the dispatch and drops the connection.
    static void end();

    // The game server: "HOST:PORT" ("[::1]:22030" for IPv6). False, and the setting unchanged,
    // for a malformed address. Default 127.0.0.1:22030.
    static bool setServer(const std::string& hostAndPort);
    static bool setServer(const std::string& host, int port);
    static std::string serverHost();
    static int serverPort();
    // Replies announcing more than this many bytes (command + payload) close the connection.
    // Default 1 MiB.
    static void setMaxReplyLength(uint32_t bytes);
    static uint32_t maxReplyLength();

    static void userLogin(const std::string& name, const std::string& password);
    static void userUpdate(int a, int b, int c, const std::string& text);
    static void friendList(int user);
    static void friendAdd(int user, int id);
    static void friendDelete(int user, int id);
    static void friendRequstList(int user);
    static void friendRequstRecive(int user, int id);
    static void giftList(int user);
    static void giftGive(int user, int a, int b, int c, const std::string& text);
    static void giftRecive(int user, int id);
    static void messageList(int user);
    static void messageAdd(int user, int id, const std::string& text);
    static void messageDelete(int user, int id);
    // Not offered by the server: they do nothing.
    static void friendSearch() {}
    static void friendRequstIgnore(int, int) {}
    static void giftIgnore(int, int) {}
    static void messageContent(int, int) {}
};
