#pragma once
// Delivers touches and keys to listeners. Single-touch listeners go first, topmost node first;
// multi-touch listeners then get every touch nobody swallowed; key listeners all hear each key.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/InputListeners.h"
#include "engine/core/Touch.h"

namespace engine {

class Node;

class InputRouter {
public:
    struct TouchPoint {
        int id;
        Vec2 location;  // world space
    };

    InputRouter() = default;
    ~InputRouter();
    InputRouter(const InputRouter&) = delete;
    InputRouter& operator=(const InputRouter&) = delete;

    // The tree whose nodes may receive input (the stage sets its running scene).
    void setRoot(Node* root) { m_root = root; }
    Node* getRoot() const { return m_root; }

    // The router keeps a reference to the listener until it is removed.
    void addListener(InputListener* listener, Node* node);
    void removeListener(InputListener* listener);
    void removeListenersForNode(const Node* node);
    void removeAllListeners();
    bool hasListener(const InputListener* listener) const;
    size_t getListenerCount() const { return m_listeners.size(); }

    void touchesBegan(const std::vector<TouchPoint>& points);
    void touchesMoved(const std::vector<TouchPoint>& points);
    void touchesEnded(const std::vector<TouchPoint>& points);
    void touchesCancelled(const std::vector<TouchPoint>& points);
    // Cancels every touch still down (focus loss, scene swap).
    void cancelAllTouches();
    size_t getActiveTouchCount() const { return m_touches.size(); }

    void keyPressed(Key key);
    void keyReleased(Key key);

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct Claim {
        int touchId;
        SingleTouchListener* listener;
    };
    // A listener's node and its place in the draw order while ranking (not shown: no place).
    struct NodeRank {
        const Node* node;
        bool shown = false;
        unsigned order = 0;
    };
    struct RankedListener {
        float globalZ;
        unsigned order;
        InputListener* listener;
    };

    void dispatchTouches(Phase phase, const std::vector<TouchPoint>& points);
    // Listeners that may fire now, topmost first.
    template <typename T>
    std::vector<T*> rankedListeners() const;
    static void rankSubtree(const Node* node, std::vector<NodeRank>& ranks, unsigned& next, size_t& left);
    void forgetClaimsOf(const InputListener* listener);

    Node* m_root = nullptr;
    std::vector<InputListener*> m_listeners;  // retained
    std::vector<Claim> m_claims;
    std::map<int, std::unique_ptr<Touch>> m_touches;
    unsigned m_nextRegistration = 1;
    // Scratch of rankedListeners, kept so that a touch's dispatch does not allocate them anew.
    mutable std::vector<NodeRank> m_nodeRanks;
    mutable std::vector<RankedListener> m_ranked;
};

}  // namespace engine
