/*
 * Steps the running actions of each node once per tick. addAction files an action under its
 * target's entry, tick steps it, and finished or removed actions leave a null slot that compact
 * later sweeps out together with emptied entries. While m_ticking is set nothing is erased, so the
 * indices and Entry pointers used by tick stay valid even when a step adds or removes actions. An
 * entry holds one reference to its target and one to each of its actions.
 */
#include <algorithm>
#include <array>

#include "engine/core/Action.h"
#include "engine/core/Node.h"
#include "engine/core/Scheduler.h"

namespace engine {

ActionRunner& ActionRunner::shared() {
    static ActionRunner runner;
    return runner;
}

ActionRunner::ActionRunner() { hookIntoScheduler(); }

void ActionRunner::hookIntoScheduler() {
    Scheduler& scheduler = Scheduler::shared();
    if (!scheduler.isUpdateScheduled(this))
        scheduler.scheduleUpdate(this, [this](float dt) { tick(dt); }, kSchedulerPriority);
}

ActionRunner::Entry* ActionRunner::find(const Node* target) const {
    for (Entry* entry : m_entries)
        if (entry->target == target) return entry;
    return nullptr;
}

void ActionRunner::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    hookIntoScheduler();
    Entry* entry = find(target);
    if (!entry) {
        entry = new Entry;
        entry->target = target;
        // The paused argument counts only for a new entry; a target that already has one keeps its
        // current state.
        entry->paused = paused;
        target->retain();
        m_entries.push_back(entry);
    }
    // Retained and stored before it starts, so code run by startWithTarget finds the action
    // already registered.
    action->retain();
    entry->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionRunner::removeAction(Action* action) {
    for (Entry* entry : m_entries) {
        for (Action*& slot : entry->actions) {
            if (slot != action) continue;
            // Cleared before stop(), so a nested removal of the same action finds no slot and
            // cannot release it twice.
            slot = nullptr;
            action->stop();
            action->release();
            if (!m_ticking) compact();
            return;
        }
    }
}

void ActionRunner::removeActionByTag(int tag, Node* target) {
    if (Action* action = getActionByTag(tag, target)) removeAction(action);
}

void ActionRunner::removeAllActionsFromTarget(Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    // A node that leaves the stage every frame (a number, a spark) runs an action or two; those are
    // collected without allocating, more spill over to the heap.
    constexpr size_t kCollectedInPlace = 8;
    Action* inPlace[kCollectedInPlace];
    size_t count = 0;
    std::vector<Action*> spilled;
    for (Action*& slot : entry->actions) {
        if (!slot) continue;
        if (count < kCollectedInPlace) inPlace[count] = slot;
        else spilled.push_back(slot);
        // Counts spilled actions too: with 10 actions count ends at 10, 8 of them in the array and
        // 2 in the vector, hence the min() below.
        ++count;
        slot = nullptr;
    }
    // After the slots are cleared: stopping may run code that adds or removes actions.
    auto stop = [](Action* action) {
        action->stop();
        action->release();
    };
    for (size_t i = 0; i < std::min(count, kCollectedInPlace); ++i) stop(inPlace[i]);
    for (Action* action : spilled) stop(action);
    if (!m_ticking) compact();
}

void ActionRunner::removeAllActions() {
    std::vector<Node*> targets;
    // Works from a copy of the targets, since a removal outside a tick erases entries from
    // m_entries.
    for (Entry* entry : m_entries) targets.push_back(entry->target);
    for (Node* target : targets) removeAllActionsFromTarget(target);
}

Action* ActionRunner::getActionByTag(int tag, const Node* target) const {
    // Untagged actions carry kInvalidTag, so searching for it would return whichever of them comes
    // first.
    if (tag == Action::kInvalidTag) return nullptr;
    if (Entry* entry = find(target))
        for (Action* action : entry->actions)
            if (action && action->getTag() == tag) return action;
    return nullptr;
}

size_t ActionRunner::getNumberOfRunningActions(const Node* target) const {
    Entry* entry = find(target);
    if (!entry) return 0;
    return static_cast<size_t>(std::count_if(entry->actions.begin(), entry->actions.end(),
                                             [](Action* action) { return action != nullptr; }));
}

// During a tick this can include targets whose actions are all gone, because their entries wait
// for compact.
size_t ActionRunner::getNumberOfTargets() const { return m_entries.size(); }

void ActionRunner::pauseTarget(Node* target) {
    if (Entry* entry = find(target)) entry->paused = true;
}

void ActionRunner::resumeTarget(Node* target) {
    if (Entry* entry = find(target)) entry->paused = false;
}

bool ActionRunner::isTargetPaused(const Node* target) const {
    Entry* entry = find(target);
    return entry && entry->paused;
}

void ActionRunner::compact() {
    // A frame rarely finishes more than a few targets; those stay off the heap.
    std::array<Node*, 16> few{};
    size_t fewCount = 0;
    std::vector<Node*> more;
    for (Entry* entry : m_entries)
        std::erase(entry->actions, nullptr);
    std::erase_if(m_entries, [&](Entry* entry) {
        if (!entry->actions.empty()) return false;
        if (fewCount < few.size()) few[fewCount++] = entry->target;
        else more.push_back(entry->target);
        delete entry;
        return true;
    });
    // Last: a released target may die and run code that adds or removes actions.
    for (size_t i = 0; i < fewCount; ++i) few[i]->release();
    for (Node* target : more) target->release();
}

void ActionRunner::tick(float dt) {
    // A nested call from inside a step would advance actions twice and compact the lists under the
    // outer loop's indices.
    if (m_ticking) return;
    m_ticking = true;
    // Entries and actions added during the tick start on the next one.
    const size_t entryCount = m_entries.size();
    for (size_t i = 0; i < entryCount; ++i) {
        Entry* entry = m_entries[i];
        const size_t actionCount = entry->actions.size();
        // The paused flag is read before each action, so a step that pauses its own node also
        // holds back that node's remaining actions.
        for (size_t j = 0; j < actionCount && !entry->paused; ++j) {
            Action* action = entry->actions[j];
            if (!action) continue;
            // This extra reference keeps the action valid for the check after step(), even if the
            // step removed it and the runner's own reference is gone.
            action->retain();
            action->step(dt);
            // The step may have removed the action (stopAllActions, RemoveSelf ...).
            if (entry->actions[j] == action && action->isDone()) {
                action->stop();
                entry->actions[j] = nullptr;
                action->release();
            }
            action->release();
        }
    }
    // Reset before compact, so removals triggered by a released target sweep up their own slots.
    m_ticking = false;
    compact();
}

}  // namespace engine
