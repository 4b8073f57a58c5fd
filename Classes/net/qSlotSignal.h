#pragma once
// A small signal/slot library: a signal calls the connected methods of its targets in order of
// connection, under the signal's own lock; a target that carries slots (has_slots) disconnects
// itself from every signal when it is destroyed.
#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace qslot {

// Each object has its own lock. Recursive, so a slot may connect or disconnect while its signal
// is being emitted on the same thread.
class multi_threaded_local {
public:
    multi_threaded_local() = default;
    multi_threaded_local(const multi_threaded_local&) {}
    multi_threaded_local& operator=(const multi_threaded_local&) { return *this; }
    void lock() { m_mutex.lock(); }
    void unlock() { m_mutex.unlock(); }

private:
    std::recursive_mutex m_mutex;
};

template <class mt_policy>
class lock_block {
public:
    explicit lock_block(mt_policy* policy) : m_policy(policy) { m_policy->lock(); }
    ~lock_block() { m_policy->unlock(); }
    lock_block(const lock_block&) = delete;
    lock_block& operator=(const lock_block&) = delete;

private:
    mt_policy* m_policy;
};

template <class mt_policy>
class has_slots;

template <class mt_policy>
class signal_base : public mt_policy {
public:
    virtual ~signal_base() = default;
    virtual void slot_disconnect(has_slots<mt_policy>* target) = 0;
};

template <class mt_policy = multi_threaded_local>
class has_slots : public mt_policy {
public:
    has_slots() = default;
    // A copy carries no connections.
    has_slots(const has_slots&) : mt_policy() {}
    has_slots& operator=(const has_slots&) { return *this; }
    virtual ~has_slots() { disconnect_all(); }

    void signal_connect(signal_base<mt_policy>* sender) {
        lock_block<mt_policy> lock(this);
        m_senders.insert(sender);
    }
    void signal_disconnect(signal_base<mt_policy>* sender) {
        lock_block<mt_policy> lock(this);
        m_senders.erase(sender);
    }
    void disconnect_all() {
        std::set<signal_base<mt_policy>*> senders;
        {
            lock_block<mt_policy> lock(this);
            senders.swap(m_senders);
        }
        for (auto* sender : senders) sender->slot_disconnect(this);
    }

private:
    std::set<signal_base<mt_policy>*> m_senders;
};

template <class arg1_type, class arg2_type, class mt_policy = multi_threaded_local>
class signal2 : public signal_base<mt_policy> {
public:
    signal2() = default;
    signal2(const signal2&) = delete;
    signal2& operator=(const signal2&) = delete;
    ~signal2() override { disconnect_all(); }

    template <class target_type>
    void connect(target_type* target, void (target_type::*method)(arg1_type, arg2_type)) {
        if (!target || !method) return;
        lock_block<mt_policy> lock(this);
        auto slot = std::make_shared<Slot>();
        slot->target = target;
        slot->call = [target, method](arg1_type a1, arg2_type a2) { (target->*method)(a1, a2); };
        m_slots.push_back(std::move(slot));
        target->signal_connect(this);
    }

    // Removes every slot of target.
    void disconnect(has_slots<mt_policy>* target) {
        lock_block<mt_policy> lock(this);
        if (dropSlotsOf(target)) target->signal_disconnect(this);
    }

    void disconnect_all() {
        lock_block<mt_policy> lock(this);
        std::vector<std::shared_ptr<Slot>> slots;
        slots.swap(m_slots);
        for (auto& slot : slots) {
            if (slot->alive) slot->target->signal_disconnect(this);
            slot->alive = false;
        }
    }

    void slot_disconnect(has_slots<mt_policy>* target) override {
        lock_block<mt_policy> lock(this);
        dropSlotsOf(target);
    }

    // Calls every slot in order of connection, holding the lock. Slots disconnected during the
    // emit (their target destroyed by an earlier slot, say) are skipped.
    void emit(arg1_type a1, arg2_type a2) {
        lock_block<mt_policy> lock(this);
        const std::vector<std::shared_ptr<Slot>> slots = m_slots;
        for (const auto& slot : slots)
            if (slot->alive) slot->call(a1, a2);
    }
    void operator()(arg1_type a1, arg2_type a2) { emit(a1, a2); }

    size_t slot_count() {
        lock_block<mt_policy> lock(this);
        return m_slots.size();
    }

private:
    struct Slot {
        has_slots<mt_policy>* target = nullptr;
        std::function<void(arg1_type, arg2_type)> call;
        bool alive = true;
    };

    bool dropSlotsOf(has_slots<mt_policy>* target) {
        bool found = false;
        auto gone = std::remove_if(m_slots.begin(), m_slots.end(), [&](const std::shared_ptr<Slot>& slot) {
            if (slot->target != target) return false;
            slot->alive = false;
            found = true;
            return true;
        });
        m_slots.erase(gone, m_slots.end());
        return found;
    }

    std::vector<std::shared_ptr<Slot>> m_slots;
};

}  // namespace qslot
