#pragma once
// Registry of reply decoders by command; commands without one go to the background handler.
// Used on the main thread only. Every packet goes back to the packet cache after decoding.
#include <cstdint>
#include <functional>
#include <map>

struct qNetData;

using qDecorder = bool (*)(qNetData* packet);

class qDecorderHandler {
public:
    static qDecorderHandler* shareDecorderHandler();
    static qDecorderHandler* m_pShareDecorderHandler;

    // replace false removes an existing decoder instead (and answers false).
    bool registerDecorderHandler(uint32_t command, qDecorder decoder, bool replace);
    // Registered n times, a decoder stays until the n-th removal.
    void unRegisterDecorderHandler(uint32_t command);
    // Listeners are not kept: always null.
    qDecorder getDecorderListener(uint32_t) { return nullptr; }
    bool hasDecorder(uint32_t command) const { return m_decoders.count(command) > 0; }

    void setBackgroundEventHandler(qDecorder handler) { m_background = handler; }
    // Told the command after the background handler accepted a packet.
    template <class T>
    void setBackgroundEventCallBack(void (T::*method)(int), T* target) {
        if (method && target)
            m_backgroundCallback = [method, target](int command) { (target->*method)(command); };
        else
            m_backgroundCallback = nullptr;
    }

    bool decord(uint32_t command, qNetData* packet);

private:
    qDecorderHandler() = default;

    std::map<uint32_t, int> m_registrations;
    std::map<uint32_t, qDecorder> m_decoders;
    qDecorder m_background = nullptr;
    std::function<void(int)> m_backgroundCallback;
};

bool qRegisterDecorderHander(uint32_t command, qDecorder decoder);
bool qRegisterDecorderHander(uint32_t command, qDecorder decoder, void* target);
void qUnRegisterDecorderHander(uint32_t command);
qDecorder qGetDecorderListener(uint32_t command);
bool qCallDecorderHander(uint32_t command, qNetData* packet);
bool qCallDecorderHander(qNetData* packet);
