/*
 * Input is turned into handler calls in two steps: rankedListeners picks the listeners of one kind
 * that may fire now and sorts them by a walk of the node tree, then the dispatch calls run their
 * handlers in that order. Claims, made when a touch begins, link a touch id to the single-touch
 * listeners that receive the rest of that touch. Handlers may add or remove listeners while a
 * dispatch runs, so it works on retained snapshots and asks hasListener again before each call.
 */
#include "engine/core/InputRouter.h"

#include <algorithm>
#include <functional>

#include "engine/core/Node.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// Keeps a set of listeners and their nodes alive while their handlers run (a handler may remove
// its own node).
template <typename T>
struct Retained {
    // Nodes are noted here rather than looked up again in the destructor, because removeListener
    // clears a listener's node and the matching release would then be missed.
    explicit Retained(std::vector<T*> list) : items(std::move(list)) {
        for (T* item : items) {
            item->retain();
            if (Node* node = item->getNode()) {
                node->retain();
                nodes.push_back(node);
            }
        }
    }
    ~Retained() {
        for (T* item : items) item->release();
        for (Node* node : nodes) node->release();
    }
    std::vector<T*> items;
    std::vector<Node*> nodes;
};

}  // namespace

InputRouter::~InputRouter() { removeAllListeners(); }

// Draw order of the shown nodes among `ranks` (sorted by node): children below zero, the node,
// the other children. Only the listeners' nodes are looked up, so a walk allocates nothing, and it
// stops once they all have their place.
void InputRouter::rankSubtree(const Node* node, std::vector<NodeRank>& ranks, unsigned& next, size_t& left) {
    // An invisible node ends the walk for its whole subtree, so its descendants keep shown ==
    // false. The counter `left` is shared by all levels of the recursion and reaches zero once
    // every wanted node is placed.
    if (left == 0 || !node->isVisible()) return;
    const auto& children = node->getChildren();
    size_t i = 0;
    // Stopping at the first child that isn't negative relies on children being sorted by local z.
    // With children A (z -1) and B (z 2) under P, the orders are A 0, P 1, B 2.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) rankSubtree(children[i], ranks, next, left);
    const unsigned order = next++;
    // std::less gives a total order even for pointers to unrelated objects, which a plain < does
    // not promise. The ranks must have been sorted with the same comparison.
    auto it = std::lower_bound(ranks.begin(), ranks.end(), node,
                               [](const NodeRank& rank, const Node* n) { return std::less<const Node*>()(rank.node, n); });
    if (it != ranks.end() && it->node == node && !it->shown) {
        it->shown = true;
        it->order = order;
        --left;
    }
    for (; i < children.size(); ++i) rankSubtree(children[i], ranks, next, left);
}

void InputRouter::addListener(InputListener* listener, Node* node) {
    if (!listener || !node) {
        log::write("InputRouter::addListener: listener or node missing");
        return;
    }
    // A listener is held once and for one node; to move it to another node, remove it first.
    if (hasListener(listener)) {
        log::write("InputRouter::addListener: listener already added");
        return;
    }
    listener->retain();
    listener->m_node = node;
    listener->m_registration = m_nextRegistration++;
    m_listeners.push_back(listener);
}

void InputRouter::removeListener(InputListener* listener) {
    auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (it == m_listeners.end()) return;
    m_listeners.erase(it);
    // Claims hold plain pointers, so they must go before the release below, which may destroy the
    // listener.
    forgetClaimsOf(listener);
    listener->m_node = nullptr;
    listener->release();
}

void InputRouter::removeListenersForNode(const Node* node) {
    // Matches are collected first because removeListener erases from m_listeners, which would
    // invalidate a loop over it.
    std::vector<InputListener*> doomed;
    for (InputListener* listener : m_listeners)
        if (listener->m_node == node) doomed.push_back(listener);
    for (InputListener* listener : doomed) removeListener(listener);
}

void InputRouter::removeAllListeners() {
    while (!m_listeners.empty()) removeListener(m_listeners.back());
}

bool InputRouter::hasListener(const InputListener* listener) const {
    return std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end();
}

void InputRouter::forgetClaimsOf(const InputListener* listener) {
    std::erase_if(m_claims, [listener](const Claim& claim) { return claim.listener == listener; });
}

template <typename T>
std::vector<T*> InputRouter::rankedListeners() const {
    std::vector<T*> result;
    if (!m_root || !m_root->isRunning()) return result;
    m_nodeRanks.clear();
    // The ranks get one entry per listener, then are sorted by node and stripped of duplicates, so
    // two listeners on one node share a single entry and `left` counts distinct nodes.
    for (InputListener* listener : m_listeners)
        if (listener->m_enabled && dynamic_cast<T*>(listener)) m_nodeRanks.push_back({listener->m_node});
    auto byNode = [](const NodeRank& a, const NodeRank& b) { return std::less<const Node*>()(a.node, b.node); };
    std::sort(m_nodeRanks.begin(), m_nodeRanks.end(), byNode);
    m_nodeRanks.erase(std::unique(m_nodeRanks.begin(), m_nodeRanks.end(),
                                  [](const NodeRank& a, const NodeRank& b) { return a.node == b.node; }),
                      m_nodeRanks.end());
    unsigned next = 0;
    size_t left = m_nodeRanks.size();
    rankSubtree(m_root, m_nodeRanks, next, left);
    m_ranked.clear();
    for (InputListener* listener : m_listeners) {
        if (!listener->m_enabled || !dynamic_cast<T*>(listener)) continue;
        const Node* node = listener->m_node;
        // The search always finds its entry, since this loop applies the same filter that filled
        // the ranks.
        auto it = std::lower_bound(m_nodeRanks.begin(), m_nodeRanks.end(), NodeRank{node}, byNode);
        if (!it->shown || node->isPaused() || !node->isRunning()) continue;
        m_ranked.push_back({node->getGlobalZOrder(), it->order, listener});
    }
    // Topmost first: higher global z, then later in the draw order, then the newer listener.
    std::sort(m_ranked.begin(), m_ranked.end(), [](const RankedListener& a, const RankedListener& b) {
        // Global z outweighs tree position: a node with global z 1 and order 0 comes before one
        // with global z 0 and order 9.
        if (a.globalZ != b.globalZ) return a.globalZ > b.globalZ;
        if (a.order != b.order) return a.order > b.order;
        return a.listener->m_registration > b.listener->m_registration;
    });
    // The result is a vector of its own, so a handler that triggers another dispatch can refill
    // the scratch vectors without disturbing the caller's list.
    result.reserve(m_ranked.size());
    for (const RankedListener& entry : m_ranked) result.push_back(static_cast<T*>(entry.listener));
    return result;
}

void InputRouter::touchesBegan(const std::vector<TouchPoint>& points) { dispatchTouches(Phase::Began, points); }

void InputRouter::touchesMoved(const std::vector<TouchPoint>& points) { dispatchTouches(Phase::Moved, points); }

void InputRouter::touchesEnded(const std::vector<TouchPoint>& points) { dispatchTouches(Phase::Ended, points); }

void InputRouter::touchesCancelled(const std::vector<TouchPoint>& points) {
    dispatchTouches(Phase::Cancelled, points);
}

void InputRouter::cancelAllTouches() {
    // Points are copied out first, as the dispatch erases the touches from m_touches.
    std::vector<TouchPoint> points;
    for (const auto& [id, touch] : m_touches) points.push_back({id, touch->getLocation()});
    if (!points.empty()) touchesCancelled(points);
}

void InputRouter::dispatchTouches(Phase phase, const std::vector<TouchPoint>& points) {
    Retained<SingleTouchListener> singles(rankedListeners<SingleTouchListener>());
    std::vector<Touch*> touches;
    for (const TouchPoint& point : points) {
        auto it = m_touches.find(point.id);
        if (phase == Phase::Began) {
            if (it != m_touches.end()) {
                log::write("InputRouter: touch %d began twice", point.id);
                continue;
            }
            it = m_touches.emplace(point.id, std::make_unique<Touch>(point.id, point.location)).first;
        } else {
            // Moves and ends of an unknown id are dropped, for instance those still arriving after
            // cancelAllTouches.
            if (it == m_touches.end()) continue;
            it->second->moveTo(point.location);
        }
        touches.push_back(it->second.get());
    }

    std::vector<Touch*> unswallowed;
    for (Touch* touch : touches) {
        bool swallowed = false;
        if (phase == Phase::Began) {
            for (SingleTouchListener* listener : singles.items) {
                if (!hasListener(listener) || !listener->onTouchBegan) continue;
                // The handler is copied so that it stays valid if it replaces or clears the
                // listener's own field while running.
                const auto began = listener->onTouchBegan;
                // A listener removed during its own call gets no claim even if it returned true,
                // and the touch goes on to the next listener.
                if (!began(touch) || !hasListener(listener)) continue;
                m_claims.push_back({touch->getId(), listener});
                if (listener->isSwallowTouches()) {
                    swallowed = true;
                    break;
                }
            }
        } else {
            // This copy is needed because a handler that removes a listener also erases from
            // m_claims.
            std::vector<SingleTouchListener*> claimants;
            for (const Claim& claim : m_claims)
                if (claim.touchId == touch->getId()) claimants.push_back(claim.listener);
            Retained<SingleTouchListener> held(claimants);
            for (SingleTouchListener* listener : held.items) {
                if (!hasListener(listener)) continue;
                // Swallowing counts even when the claimant is hidden or paused, so multi-touch
                // listeners don't suddenly receive moves of a touch whose beginning was kept from
                // them.
                if (listener->isSwallowTouches()) swallowed = true;
                if (std::find(singles.items.begin(), singles.items.end(), listener) == singles.items.end())
                    continue;  // its node is hidden or paused now
                const auto handler = phase == Phase::Moved   ? listener->onTouchMoved
                                      : phase == Phase::Ended ? listener->onTouchEnded
                                                              : listener->onTouchCancelled;
                if (handler) handler(touch);
            }
        }
        if (!swallowed) unswallowed.push_back(touch);
    }

    if (!unswallowed.empty()) {
        // Ranking happens only now, so nodes hidden, paused or removed by the single-touch
        // handlers are already left out.
        Retained<MultiTouchListener> multis(rankedListeners<MultiTouchListener>());
        for (MultiTouchListener* listener : multis.items) {
            if (!hasListener(listener)) continue;
            const auto handler = phase == Phase::Began   ? listener->onTouchesBegan
                                  : phase == Phase::Moved ? listener->onTouchesMoved
                                  : phase == Phase::Ended ? listener->onTouchesEnded
                                                          : listener->onTouchesCancelled;
            if (handler) handler(unswallowed);
        }
    }

    // Touches are destroyed last because the lists given to the handlers point into m_touches.
    // Dropping the claims as well keeps a later touch with the same id from inheriting them.
    if (phase == Phase::Ended || phase == Phase::Cancelled) {
        for (Touch* touch : touches) {
            const int id = touch->getId();
            std::erase_if(m_claims, [id](const Claim& claim) { return claim.touchId == id; });
            m_touches.erase(id);
        }
    }
}

// Keys have no claims: a release goes to whichever listeners may fire at that moment, even if they
// did not get the press.
void InputRouter::keyPressed(Key key) {
    Retained<KeyListener> listeners(rankedListeners<KeyListener>());
    for (KeyListener* listener : listeners.items)
        if (hasListener(listener) && listener->onKeyPressed) {
            const auto handler = listener->onKeyPressed;
            handler(key);
        }
}

void InputRouter::keyReleased(Key key) {
    Retained<KeyListener> listeners(rankedListeners<KeyListener>());
    for (KeyListener* listener : listeners.items)
        if (hasListener(listener) && listener->onKeyReleased) {
            const auto handler = listener->onKeyReleased;
            handler(key);
        }
}

}  // namespace engine
