#pragma once
// What the server last told us, kept as plain records. Strings are zero-terminated copies owned by
// the store (C allocator). Main thread only.
#include <cstdint>
#include <vector>

// kMinRecordBytes: the smallest encoding of a record (every string empty).
struct sUser {
    static constexpr uint32_t kMinRecordBytes = 16;
    int id = 0;
    char* name = nullptr;
    int character = 0;  // which player character's head picture to show
    int level = 0;
};

struct sLeaveMsg {
    static constexpr uint32_t kMinRecordBytes = 16;
    int id = 0;
    char* text1 = nullptr;
    char* text2 = nullptr;
    char* text3 = nullptr;
};

struct sSysMsg {
    static constexpr uint32_t kMinRecordBytes = 24;
    int id = 0;
    char* text1 = nullptr;
    char* text2 = nullptr;
    int value1 = 0;
    int value2 = 0;
    char* text3 = nullptr;
};

void freeRecord(sUser* user);
void freeRecord(sLeaveMsg* message);
void freeRecord(sSysMsg* message);

class CDataManage {
public:
    static CDataManage* getInstance();

    int getResult() const { return m_nResult; }
    const char* getResultText() const { return m_szResult; }
    const std::vector<sUser*>& getUsers() const { return m_users; }
    const std::vector<sLeaveMsg*>& getLeaveMsgs() const { return m_leaveMsgs; }
    const std::vector<sSysMsg*>& getSysMsgs() const { return m_sysMsgs; }
    const sUser* getCurUser() const { return m_pCurUser; }

    // The setters take ownership of what they are given.
    void setResult(int result) { m_nResult = result; }
    void setResultText(char* text);
    void setUsers(std::vector<sUser*> users);
    void setLeaveMsgs(std::vector<sLeaveMsg*> messages);
    void setSysMsgs(std::vector<sSysMsg*> messages);
    void setCurUser(sUser* user);

    void clearUsers();
    void clearLeaveMsgs();
    void clearSysMsgs();
    void clearResult();
    void clear();

private:
    CDataManage() = default;
    // The records die with the program's store.
    ~CDataManage() { clear(); }

    int m_nResult = -1;
    char* m_szResult = nullptr;
    std::vector<sUser*> m_users;
    std::vector<sLeaveMsg*> m_leaveMsgs;
    std::vector<sSysMsg*> m_sysMsgs;
    sUser* m_pCurUser = nullptr;
};
