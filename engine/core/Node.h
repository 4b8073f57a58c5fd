#pragma once
// The scene-graph node: transform, children in z-order, visibility, colour, actions and schedules.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/RefCounted.h"

namespace engine {

class Action;
class Renderer;
class Scheduler;
class ActionRunner;

class Node : public RefCounted {
public:
    static Node* create();
    virtual bool init() { return true; }

    // --- Transform -------------------------------------------------------
    virtual void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return m_position; }
    // Anchor point in fractions of the content size (0,0 bottom-left .. 1,1 top-right).
    virtual void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return m_anchor; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(Size size);
    Size getContentSize() const { return m_contentSize; }
    void setScale(float scale) { setScaleX(scale); setScaleY(scale); }
    virtual void setScaleX(float scale);
    virtual void setScaleY(float scale);
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // Degrees, clockwise as seen on screen.
    virtual void setRotation(float degrees);
    float getRotation() const { return m_rotation; }
    // Children are positioned relative to the parent's bottom-left corner unless this is set
    // (layers and scenes ignore their anchor for positioning).
    void setIgnoreAnchorForPosition(bool ignore);
    bool isIgnoreAnchorForPosition() const { return m_ignoreAnchor; }

    // Node space -> parent space.
    Affine nodeToParentTransform() const;
    // Node space -> world (scene) space.
    Affine nodeToWorldTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // The content rectangle in the parent's space (axis-aligned, after anchor, scale and rotation).
    Rect getBoundingBox() const;

    // --- Tree ------------------------------------------------------------
    // Children are kept sorted by local z-order; equal z-orders keep their order of arrival.
    // A tag of -1 keeps the tag the child has.
    virtual void addChild(Node* child, int localZOrder = 0, int tag = -1);
    void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getParent() const { return m_parent; }
    const std::vector<Node*>& getChildren() const { return m_children; }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Removes the child, stops its actions and schedules, and (when it was on screen) calls onExit.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    // Overridable: overlays extend it to run their own closing steps.
    virtual void removeFromParent();
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return m_localZOrder; }
    // Draw order across the whole scene: lower first; equal values follow the tree order.
    void setGlobalZOrder(float z) { m_globalZOrder = z; }
    float getGlobalZOrder() const { return m_globalZOrder; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setName(const std::string& name);
    const std::string& getName() const { return m_name; }
    // Moves on whenever any node gains, loses or reorders a child, is renamed or dies: a walker
    // that indexed a tree at one revision may keep its index while the revision stays.
    static uint64_t getTreeRevision() { return s_treeRevision; }

    // --- Look ------------------------------------------------------------
    virtual void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return m_opacity; }
    // Own opacity times the cascaded opacity of the parents (when cascading is on).
    uint8_t getDisplayedOpacity() const { return m_displayedOpacity; }
    virtual void setColor(Rgb color);
    Rgb getColor() const { return m_color; }
    Rgb getDisplayedColor() const { return m_displayedColor; }
    void setCascadeOpacityEnabled(bool on);
    void setCascadeColorEnabled(bool on);
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    bool isCascadeColorEnabled() const { return m_cascadeColor; }

    // --- Life on screen --------------------------------------------------
    // Called when the node (or an ancestor) joins the running scene, and when it leaves it.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return m_running; }
    // Stops actions and schedules of this node and all its children.
    virtual void cleanup();

    // --- Actions and schedules --------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Calls update(dt) every frame until unscheduleUpdate().
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }
    using TimerCallback = std::function<void(float)>;
    // Runs `callback` every `interval` seconds (0 = every frame), `repeat` extra times after the
    // first call (-1 = forever), the first call after `delay` seconds. `key` names the timer.
    void schedule(TimerCallback callback, const std::string& key, float interval = 0,
                  int repeat = -1, float delay = 0);
    void scheduleOnce(TimerCallback callback, const std::string& key, float delay);
    void unschedule(const std::string& key);
    void unscheduleAll();
    bool isScheduled(const std::string& key) const;
    // Pauses or resumes this node's actions, timers and event listeners.
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }

    // --- Drawing -----------------------------------------------------------
    // Walks the subtree in draw order (children with z < 0, self, children with z >= 0)
    // and lets each visible node queue its draw commands.
    virtual void visit(Renderer& renderer, const Affine& parentTransform, bool parentDirty = true);
    // Queues this node's own commands; `world` maps node space to world space.
    virtual void draw(Renderer& renderer, const Affine& world) { (void)renderer; (void)world; }

    // Order in which the last visit reached this node (used to rank event listeners).
    unsigned getVisitOrder() const { return m_visitOrder; }

    // Constructors are public so create() helpers (makeAutoreleased) can build any node; the
    // protected destructor keeps nodes off the stack: they die through release().
    Node();

protected:
    ~Node() override;

    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(Rgb parentColor);
    // Hook for subclasses that cache vertex data; called when the transform or look changed.
    virtual void onLookChanged() {}

private:
    void insertChild(Node* child);
    TimerCallback keptAliveDuring(TimerCallback callback);
    void pauseSchedules();
    void resumeSchedulesIfActive();

    Vec2 m_position;
    Vec2 m_anchor;
    Size m_contentSize;
    float m_scaleX = 1, m_scaleY = 1;
    float m_rotation = 0;
    bool m_ignoreAnchor = false;

    static inline uint64_t s_treeRevision = 0;

    Node* m_parent = nullptr;
    std::vector<Node*> m_children;
    int m_localZOrder = 0;
    unsigned m_arrival = 0;
    float m_globalZOrder = 0;
    int m_tag = -1;
    std::string m_name;

    bool m_visible = true;
    uint8_t m_opacity = 255, m_displayedOpacity = 255;
    Rgb m_color, m_displayedColor;
    bool m_cascadeOpacity = false, m_cascadeColor = false;

    bool m_running = false;
    bool m_paused = false;
    unsigned m_visitOrder = 0;

};

}  // namespace engine
