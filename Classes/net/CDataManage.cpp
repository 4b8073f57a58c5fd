/*
 * Holds the latest server results as heap records that belong to a single store. Each setter frees
 * what it replaces before keeping the new pointer, so pointers from the getters go stale at the
 * next set or clear. Strings are released with free and records with delete, and new records must
 * be allocated to match.
 */
#include "net/CDataManage.h"

#include <cstdlib>

void freeRecord(sUser* user) {
    if (!user) return;
    free(user->name);
    delete user;
}

void freeRecord(sLeaveMsg* message) {
    if (!message) return;
    free(message->text1);
    free(message->text2);
    free(message->text3);
    delete message;
}

void freeRecord(sSysMsg* message) {
    if (!message) return;
    free(message->text1);
    free(message->text2);
    free(message->text3);
    delete message;
}

CDataManage* CDataManage::getInstance() {
    static CDataManage store;
    return &store;
}

void CDataManage::setResultText(char* text) {
    // The text must not be the one already held, since that is freed first.
    free(m_szResult);
    m_szResult = text;
}

void CDataManage::setUsers(std::vector<sUser*> users) {
    clearUsers();
    m_users = std::move(users);
}

void CDataManage::setLeaveMsgs(std::vector<sLeaveMsg*> messages) {
    clearLeaveMsgs();
    m_leaveMsgs = std::move(messages);
}

void CDataManage::setSysMsgs(std::vector<sSysMsg*> messages) {
    clearSysMsgs();
    m_sysMsgs = std::move(messages);
}

void CDataManage::setCurUser(sUser* user) {
    freeRecord(m_pCurUser);
    m_pCurUser = user;
}

void CDataManage::clearUsers() {
    for (sUser* user : m_users) freeRecord(user);
    m_users.clear();
}

void CDataManage::clearLeaveMsgs() {
    for (sLeaveMsg* message : m_leaveMsgs) freeRecord(message);
    m_leaveMsgs.clear();
}

void CDataManage::clearSysMsgs() {
    for (sSysMsg* message : m_sysMsgs) freeRecord(message);
    m_sysMsgs.clear();
}

void CDataManage::clearResult() {
    free(m_szResult);
    m_szResult = nullptr;
    m_nResult = -1;
}

void CDataManage::clear() {
    // Passing null frees the current user and leaves none.
    setCurUser(nullptr);
    clearUsers();
    clearLeaveMsgs();
    clearSysMsgs();
    clearResult();
}
