/*
 * Keeps a tree of nodes sorted for drawing, composes their transforms and cascades opacity and
 * colour downwards. Adding a child to a running parent makes it enter at once, and removing it
 * runs its exit hooks before the parent drops its reference. Timers and actions live in the shared
 * Scheduler and ActionRunner, keyed by node address, and they advance only while the node is both
 * running and not paused. Hooks and callbacks may change the tree, so the walks that call them
 * hold extra references. Visiting from the root numbers the nodes in draw order.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Action.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Stage.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {
// One counter serves all parents, but arrivals are compared only between siblings, so gaps in
// their numbers do no harm.
unsigned g_nextArrival = 0;
unsigned g_nextVisit = 0;

// Arrivals come in as arguments because m_arrival is private to Node and this is a free function.
bool drawsBefore(const Node* a, const Node* b, unsigned arrivalA, unsigned arrivalB) {
    if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
    return arrivalA < arrivalB;
}

// Handlers may add, remove or move children: walk a copy and skip those that left.
template <typename Visit>
void forEachStayingChild(Node* parent, Visit visit) {
    std::vector<Node*> children = parent->getChildren();
    // All children are retained before the first visit, since visiting one may remove another that
    // is still ahead in the copy.
    for (Node* child : children) child->retain();
    for (Node* child : children) {
        if (child->getParent() == parent) visit(child);
        child->release();
    }
}
}  // namespace

Node* Node::create() { return makeAutoreleased<Node>(); }

Node::Node() = default;

Node::~Node() {
    // A walker's index may hold this address, so the revision has to move on before the node is
    // gone.
    ++s_treeRevision;
    Scheduler::shared().unscheduleAllForTarget(this);
    Stage::instance().getInputRouter().removeListenersForNode(this);
    for (Node* child : m_children) {
        // A child that someone else still retains outlives this node, so its parent pointer is
        // cleared before the reference is dropped.
        child->m_parent = nullptr;
        child->release();
    }
}

// --- Transform -------------------------------------------------------------

void Node::setPosition(Vec2 position) {
    m_position = position;
    onLookChanged();
}

void Node::setAnchorPoint(Vec2 anchor) {
    m_anchor = anchor;
    onLookChanged();
}

Vec2 Node::getAnchorPointInPoints() const {
    return {m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height};
}

void Node::setContentSize(Size size) {
    m_contentSize = size;
    onLookChanged();
}

void Node::setScaleX(float scale) {
    m_scaleX = scale;
    onLookChanged();
}

void Node::setScaleY(float scale) {
    m_scaleY = scale;
    onLookChanged();
}

void Node::setRotation(float degrees) {
    m_rotation = degrees;
    onLookChanged();
}

void Node::setIgnoreAnchorForPosition(bool ignore) {
    m_ignoreAnchor = ignore;
    onLookChanged();
}

Affine Node::nodeToParentTransform() const {
    const Vec2 anchor = getAnchorPointInPoints();
    // Scale and rotation pivot around the anchor; the anchor sits at the position unless the
    // node ignores it, in which case its bottom-left corner does.
    const Vec2 pivot = m_ignoreAnchor ? m_position + anchor : m_position;
    // Most nodes never turn; the sine and cosine are the larger part of a frame's scene walk.
    float cosR = 1, sinR = 0;
    // Without rotation the cosine 1 and sine 0 set above are already exact.
    if (m_rotation != 0) {
        const double radians = m_rotation * M_PI / 180.0;
        cosR = static_cast<float>(std::cos(radians));
        sinR = static_cast<float>(std::sin(radians));
    }
    Affine t;
    t.a = cosR * m_scaleX;
    // The sine is negative here so that positive degrees turn clockwise with y pointing up: at 90
    // degrees and scale 1, the point (1, 0) maps to (0, -1).
    t.b = -sinR * m_scaleX;
    t.c = sinR * m_scaleY;
    t.d = cosR * m_scaleY;
    // The translation puts the scaled and rotated anchor back on the pivot. With size 100x40,
    // anchor (0.5, 0.5), position (10, 20) and scale 2, the anchor is (50, 20) in points, so tx =
    // 10 - 100 = -90 and ty = 20 - 40 = -20; the centre then lands on (10, 20).
    t.tx = pivot.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = pivot.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    // Each ancestor multiplies from the left, so the node's own transform applies first and the
    // root's last.
    for (const Node* p = m_parent; p; p = p->m_parent) t = p->nodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return nodeToWorldTransform().inverse().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Rect Node::getBoundingBox() const {
    return nodeToParentTransform().applyToRect({0, 0, m_contentSize.width, m_contentSize.height});
}

// --- Tree --------------------------------------------------------------------

void Node::insertChild(Node* child) {
    // upper_bound places the child after siblings that compare equal or lower: with z-orders 0, 0,
    // 1, a new child of z 0 goes to index 2. The list must already be sorted, and the child's
    // z-order and arrival must be set before this call.
    auto pos = std::upper_bound(m_children.begin(), m_children.end(), child, [](Node* a, Node* b) {
        return drawsBefore(a, b, a->m_arrival, b->m_arrival);
    });
    m_children.insert(pos, child);
    ++s_treeRevision;
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) {
        log::write("Node::addChild: null child");
        return;
    }
    if (child->m_parent) {
        log::write("Node::addChild: the child already has a parent");
        return;
    }
    child->retain();
    child->m_parent = this;
    child->m_localZOrder = localZOrder;
    child->m_arrival = g_nextArrival++;
    // A tag given before adding (setTag, then addChild without one) stays.
    if (tag != -1) child->m_tag = tag;
    insertChild(child);
    // The displayed look is brought up to date before onEnter, so enter handlers already see the
    // cascaded values.
    child->updateDisplayedOpacity(m_cascadeOpacity ? m_displayedOpacity : 255);
    child->updateDisplayedColor(m_cascadeColor ? m_displayedColor : Rgb{});
    // Under a parent that is not running, the child waits for the parent's own onEnter to reach
    // it.
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    addChild(child, localZOrder, child ? child->m_tag : -1);
    // The other overload refuses a null child or one that has a parent, so the name is set only if
    // the child now belongs here.
    if (child && child->m_parent == this) child->setName(name);
}

void Node::setName(const std::string& name) {
    if (name == m_name) return;
    m_name = name;
    ++s_treeRevision;
}

// Looks at direct children only; when several share the tag, the first in draw order wins.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : m_children)
        if (child->m_tag == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : m_children)
        if (child->m_name == name) return child;
    return nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    // The exit hooks may remove the child themselves, or move it to another parent.
    child->retain();
    if (child->m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // False when an exit hook already took the child away; its tree reference was dropped then,
    // and only the local one is left to release.
    if (child->m_parent == this) {
        // Without cleanup the node keeps its timers and actions, paused by onExit, and they go on
        // when it enters again.
        if (cleanup) child->cleanup();
        // onExit handlers may have rearranged the children.
        it = std::find(m_children.begin(), m_children.end(), child);
        if (it != m_children.end()) m_children.erase(it);
        ++s_treeRevision;
        child->m_parent = nullptr;
        child->release();
    }
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    while (!m_children.empty()) removeChild(m_children.back(), cleanup);
}

void Node::removeFromParent() {
    if (m_parent) m_parent->removeChild(this, true);
}

void Node::setLocalZOrder(int z) {
    if (z == m_localZOrder) return;
    m_localZOrder = z;
    if (!m_parent) return;
    // A new z-order counts as a new arrival among equals.
    auto& siblings = m_parent->m_children;
    // Taken out before insertChild, which expects a sorted list that does not yet hold the node.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    m_arrival = g_nextArrival++;
    m_parent->insertChild(this);
}

// --- Look ------------------------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
    m_opacity = opacity;
    updateDisplayedOpacity(m_parent && m_parent->m_cascadeOpacity ? m_parent->m_displayedOpacity : 255);
}

void Node::setColor(Rgb color) {
    m_color = color;
    updateDisplayedColor(m_parent && m_parent->m_cascadeColor ? m_parent->m_displayedColor : Rgb{});
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // Integer division rounds down: 128 under a parent showing 128 gives 16384 / 255 = 64. Full
    // opacity on both sides stays 255.
    m_displayedOpacity = static_cast<uint8_t>(m_opacity * parentOpacity / 255);
    onLookChanged();
    if (m_cascadeOpacity)
        for (Node* child : m_children) child->updateDisplayedOpacity(m_displayedOpacity);
}

void Node::updateDisplayedColor(Rgb parentColor) {
    m_displayedColor = {static_cast<uint8_t>(m_color.r * parentColor.r / 255),
                        static_cast<uint8_t>(m_color.g * parentColor.g / 255),
                        static_cast<uint8_t>(m_color.b * parentColor.b / 255)};
    onLookChanged();
    if (m_cascadeColor)
        for (Node* child : m_children) child->updateDisplayedColor(m_displayedColor);
}

void Node::setCascadeOpacityEnabled(bool on) {
    m_cascadeOpacity = on;
    // Switching off hands the children 255, which frees them from this node's opacity at once
    // instead of at their next change.
    for (Node* child : m_children) child->updateDisplayedOpacity(on ? m_displayedOpacity : 255);
}

void Node::setCascadeColorEnabled(bool on) {
    m_cascadeColor = on;
    for (Node* child : m_children) child->updateDisplayedColor(on ? m_displayedColor : Rgb{});
}

// --- Life on screen ----------------------------------------------------------------

void Node::onEnter() {
    // Set first, because resumeSchedulesIfActive reads it and because a child added by a handler
    // from here on must enter through addChild. The check below then skips a child that was
    // removed and added again meanwhile.
    m_running = true;
    resumeSchedulesIfActive();
    forEachStayingChild(this, [](Node* child) {
        if (!child->m_running) child->onEnter();
    });
}

void Node::onEnterTransitionDidFinish() {
    forEachStayingChild(this, [](Node* child) { child->onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart() {
    forEachStayingChild(this, [](Node* child) { child->onExitTransitionDidStart(); });
}

void Node::onExit() {
    m_running = false;
    pauseSchedules();
    forEachStayingChild(this, [](Node* child) {
        if (child->m_running) child->onExit();
    });
}

void Node::cleanup() {
    stopAllActions();
    Scheduler::shared().unscheduleAllForTarget(this);
    Stage::instance().getInputRouter().removeListenersForNode(this);
    for (Node* child : m_children) child->cleanup();
}

// --- Actions and schedules ------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        log::write("Node::runAction: null action");
        return nullptr;
    }
    // An action given to a node that is off screen or paused starts out paused; onEnter or
    // resume() sets it going.
    ActionRunner::shared().addAction(action, this, !m_running || m_paused);
    return action;
}

void Node::stopAllActions() { ActionRunner::shared().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) {
    // An action running on another node is left alone.
    if (action && action->getTarget() == this) ActionRunner::shared().removeAction(action);
}

void Node::stopActionByTag(int tag) { ActionRunner::shared().removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return ActionRunner::shared().getActionByTag(tag, this); }

size_t Node::getNumberOfRunningActions() const { return ActionRunner::shared().getNumberOfRunningActions(this); }

// The callback may remove the node; it lives until the call returns.
Node::TimerCallback Node::keptAliveDuring(TimerCallback callback) {
    // The Scheduler shares ownership of this closure during the call, so it stays whole even if
    // the final release deletes the node.
    return [this, callback = std::move(callback)](float dt) {
        retain();
        callback(dt);
        release();
    };
}

void Node::scheduleUpdate() {
    Scheduler::shared().scheduleUpdate(this, keptAliveDuring([this](float dt) { update(dt); }), 0,
                                       !m_running || m_paused);
}

void Node::unscheduleUpdate() { Scheduler::shared().unscheduleUpdate(this); }

void Node::schedule(TimerCallback callback, const std::string& key, float interval, int repeat, float delay) {
    Scheduler::shared().schedule(this, key, keptAliveDuring(std::move(callback)), interval, repeat, delay,
                                 !m_running || m_paused);
}

void Node::scheduleOnce(TimerCallback callback, const std::string& key, float delay) {
    // Zero repeats means one call. The general schedule is used because the Scheduler's own
    // scheduleOnce takes no paused flag.
    Scheduler::shared().schedule(this, key, keptAliveDuring(std::move(callback)), 0, 0, delay,
                                 !m_running || m_paused);
}

void Node::unschedule(const std::string& key) { Scheduler::shared().unschedule(this, key); }

void Node::unscheduleAll() { Scheduler::shared().unscheduleAllForTarget(this); }

bool Node::isScheduled(const std::string& key) const { return Scheduler::shared().isScheduled(this, key); }

void Node::pause() {
    // The flag outlasts leaving and entering the scene: a paused node stays paused until resume().
    // Children are not affected.
    m_paused = true;
    pauseSchedules();
}

void Node::resume() {
    m_paused = false;
    resumeSchedulesIfActive();
}

void Node::pauseSchedules() {
    Scheduler::shared().pauseTarget(this);
    ActionRunner::shared().pauseTarget(this);
}

void Node::resumeSchedulesIfActive() {
    if (!m_running || m_paused) return;
    Scheduler::shared().resumeTarget(this);
    ActionRunner::shared().resumeTarget(this);
}

// --- Drawing ------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const Affine& parentTransform, bool parentDirty) {
    // Only a root has no parent, so numbering restarts once per scene walk.
    if (!m_parent) g_nextVisit = 0;
    if (!m_visible) return;
    const Affine world = parentTransform * nodeToParentTransform();
    size_t i = 0;
    // Relies on the children being sorted by z-order: the loop stops at the first one that is not
    // negative, and the loop after draw() carries on from there.
    for (; i < m_children.size() && m_children[i]->m_localZOrder < 0; ++i)
        m_children[i]->visit(renderer, world, parentDirty);
    m_visitOrder = g_nextVisit++;
    draw(renderer, world);
    for (; i < m_children.size(); ++i) m_children[i]->visit(renderer, world, parentDirty);
}

}  // namespace engine
