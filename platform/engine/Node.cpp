/*
 * Keeps a tree of nodes and carries position, look, running state and drawing down through it. A
 * parent holds one reference to each child, while a child points back without holding its parent.
 * Entering and leaving go through the do... wrappers, which call the overridable hooks; the base
 * hooks set the running flags and pass the call on to the children. Drawing multiplies transforms
 * on the way down and records items in a DrawList in z order. Actions, timers and listeners live
 * in the Director's managers with the node as key, so cleanup and the destructor both have to take
 * the node out of them.
 */
#include "engine/Node.h"

#include "engine/ActionManager.h"
#include "engine/Create.h"
#include "engine/Director.h"
#include "engine/DrawList.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/PhysicsBody.h"
#include "engine/PhysicsWorld.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

#include <algorithm>
#include <cassert>

namespace engine {

const unsigned Node::REPEAT_FOREVER = Scheduler::REPEAT_FOREVER;

namespace {

// Intersection of two rectangles; an empty rectangle where they do not overlap.
Rect intersect(const Rect& a, const Rect& b)
{
    // The overlap runs from the larger minimum to the smaller maximum on each axis: 0..10 and
    // 6..20 give 6..10, a width of 4. Rectangles that just touch pass the test below and give a
    // side of 0.
    float minX = std::max(a.getMinX(), b.getMinX());
    float minY = std::max(a.getMinY(), b.getMinY());
    float maxX = std::min(a.getMaxX(), b.getMaxX());
    float maxY = std::min(a.getMaxY(), b.getMaxY());
    if (maxX < minX || maxY < minY) return Rect(minX, minY, 0, 0);
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// Puts the node's body into the world of the physics scene the node runs in, if any.
void joinPhysicsWorld(Node* node)
{
    // A body waits outside the world until its scene runs; onEnter calls this again for nodes set
    // up earlier.
    Scene* scene = node->getScene();
    if (!node->getPhysicsBody() || !scene || !scene->isRunning()) return;
    if (PhysicsWorld* world = scene->getPhysicsWorld()) world->addBody(node->getPhysicsBody());
}

} // namespace

Node::Node() = default;

Node::~Node()
{
    // A child may outlive its parent when something else holds a reference, so its back pointer is
    // cleared before the release. No exit hooks run here.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    // The director can already be gone at shutdown, and then there is no manager left to clear.
    if (Director* director = Director::getInstanceIfExists()) {
        director->getActionManager()->removeAllActionsFromTarget(this);
        director->getScheduler()->unscheduleAllForTarget(this);
        director->getEventDispatcher()->removeEventListenersForTarget(this);
    }
    if (physicsBody_) {
        // Another owner may keep the body alive, so it has to forget this node before the
        // reference is given up.
        physicsBody_->detachFromNode();
        physicsBody_->release();
    }
}

Node* Node::create() { return createWithInit<Node>(); }

unsigned Node::nextOrderOfArrival()
{
    // One counter serves all nodes, so a node added or re-ordered later gets a larger number than
    // its siblings, until the unsigned value wraps.
    static unsigned counter = 0;
    return ++counter;
}

// --- tree -------------------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(Node* child, int localZOrder)
{
    if (!child) {
        log("addChild: null child ignored");
        return;
    }
    if (child->parent_) {
        log("addChild: node already has a parent, ignored");
        return;
    }
    insertChild(child, localZOrder);
}

// A refused child (one that has a parent) keeps its tag and name.
void Node::addChild(Node* child, int localZOrder, int tag)
{
    if (child && !child->parent_) child->tag_ = tag;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (child && !child->parent_) child->name_ = name;
    addChild(child, localZOrder);
}

// Links the child completely before any hook runs, so that onEnter already sees its parent, z
// order and position. Both refusals, null and an existing parent, are handled by addChild.
void Node::insertChild(Node* child, int localZOrder)
{
    assert(child != this);
    child->retain();
    children_.push_back(child);
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextOrderOfArrival();
    // Needs parent_ set above, because the fractions are taken of the parent's content size.
    if (child->usingNormalizedPosition_) child->resolveNormalizedPosition();
    // Under a running parent the child enters at once. If the parent's transition is still going
    // on, the second hook is left to the parent's onEnterTransitionDidFinish, which passes it to
    // running children.
    if (!running_) return;
    child->doEnter();
    if (transitionFinished_) child->doEnterTransitionDidFinish();
}

void Node::removeChild(Node* child, bool cleanup)
{
    // The pointer is only compared, so null or a node with another parent is ignored.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(child, static_cast<size_t>(it - children_.begin()), cleanup);
}

void Node::detachChild(Node* child, size_t index, bool cleanup)
{
    // The exit hooks and cleanup run while the child is still linked, so they can reach its parent
    // and scene.
    if (child->running_) {
        child->doExitTransitionDidStart();
        child->doExit();
    }
    if (cleanup) child->cleanup();
    // The index may have moved if an exit hook changed the children.
    if (index >= children_.size() || children_[index] != child) {
        auto it = std::find(children_.begin(), children_.end(), child);
        // A hook has already removed the child; going on would give up the parent's reference a
        // second time.
        if (it == children_.end()) return;
        index = static_cast<size_t>(it - children_.begin());
    }
    children_.erase(children_.begin() + static_cast<long>(index));
    child->parent_ = nullptr;
    // The parent's reference goes to the pool: a node removed in its own callback stays valid.
    child->autorelease();
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup)
{
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    // Works on a copy because each removal changes children_. A child that a hook has removed in
    // the meantime is passed over by removeChild's lookup.
    std::vector<Node*> children = children_;
    for (Node* child : children) removeChild(child, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const
{
    // Searches direct children in the order they were added, whatever their z order, so the
    // earliest of several equal tags wins.
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const
{
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

Scene* Node::getScene() const
{
    // Climbs to the root. The result is null when the root is not a Scene, and the node itself
    // when it is a parentless Scene.
    const Node* node = this;
    while (node->parent_) node = node->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

// --- transform --------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position)
{
    position_ = position;
    // An explicit position ends the normalized mode; otherwise the next resize of the parent would
    // overwrite it.
    usingNormalizedPosition_ = false;
}

void Node::setNormalizedPosition(const Vec2& fractions)
{
    normalizedPosition_ = fractions;
    usingNormalizedPosition_ = true;
    resolveNormalizedPosition();
}

void Node::resolveNormalizedPosition()
{
    // Without a parent there is no size to take fractions of; insertChild resolves the position
    // later.
    if (!parent_) return;
    const Size& size = parent_->contentSize_;
    // Fractions (0.5, 0.25) in a 200 x 100 parent give (100, 25). The field is written directly
    // because setPosition would switch the normalized mode off.
    position_ = Vec2(normalizedPosition_.x * size.width, normalizedPosition_.y * size.height);
}

void Node::setAnchorPoint(const Vec2& anchor) { anchorPoint_ = anchor; }

Vec2 Node::getAnchorPointInPoints() const
{
    return Vec2(anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height);
}

void Node::setScale(float scale)
{
    setScaleX(scale);
    setScaleY(scale);
}

void Node::setScale(float scaleX, float scaleY)
{
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) { scaleX_ = scaleX; }

void Node::setScaleY(float scaleY) { scaleY_ = scaleY; }

void Node::setRotation(float degrees) { rotation_ = degrees; }

void Node::setContentSize(const Size& size)
{
    contentSize_ = size;
    // Children placed by fractions depend on this size and have to move with it.
    for (Node* child : children_)
        if (child->usingNormalizedPosition_) child->resolveNormalizedPosition();
}

Rect Node::getBoundingBox() const
{
    // The box is in the parent's space and covers this node's own content size; children reaching
    // outside it do not count.
    return getNodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

AffineTransform Node::getNodeToParentTransform() const
{
    // The factors act on a point from right to left: anchor shift, scale, rotation, then position.
    // With position (100, 50), scale 2 and the anchor at (10, 10) points, the anchor lands on
    // (100, 50) and the node's corner (0, 0) on (80, 30). Changing the order would turn or scale
    // the node about another point.
    AffineTransform t = AffineTransform::translation(position_.x, position_.y);
    if (rotation_ != 0) t = t * AffineTransform::rotationClockwise(rotation_);
    if (scaleX_ != 1 || scaleY_ != 1) t = t * AffineTransform::scaling(scaleX_, scaleY_);
    if (!ignoreAnchorPointForPosition_) {
        Vec2 anchor = getAnchorPointInPoints();
        if (anchor != Vec2::ZERO) t = t * AffineTransform::translation(-anchor.x, -anchor.y);
    }
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const
{
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor goes on the left, since its transform acts after those of the nodes below it.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const
{
    // Measured from the anchor point instead of the corner: with the anchor at (10, 10), the node
    // point (15, 10) reads (5, 0).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const
{
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// --- z order ----------------------------------------------------------------------------------

void Node::setLocalZOrder(int z)
{
    // Setting the same z again keeps the node's place among equals. A real change takes a new
    // arrival number, which draws it after siblings already at that z.
    if (z == localZOrder_) return;
    localZOrder_ = z;
    orderOfArrival_ = nextOrderOfArrival();
}

void Node::sortChildrenForDrawing(std::vector<Node*>& out) const
{
    // Sorts a copy, so children_ stays in insertion order and hooks or lookups are not disturbed
    // by drawing.
    out = children_;
    std::stable_sort(out.begin(), out.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
}

// --- look -------------------------------------------------------------------------------------

uint8_t Node::getDisplayedOpacity() const
{
    // The parent's flag decides, not the node's own. The call climbs until an ancestor does not
    // cascade: 128 under a parent showing 128 gives 128 * 128 / 255, cut to 64.
    if (!parent_ || !parent_->cascadeOpacity_) return opacity_;
    return static_cast<uint8_t>(opacity_ * parent_->getDisplayedOpacity() / 255);
}

Color3B Node::getDisplayedColor() const
{
    if (!parent_ || !parent_->cascadeColor_) return color_;
    Color3B p = parent_->getDisplayedColor();
    return Color3B(static_cast<uint8_t>(color_.r * p.r / 255), static_cast<uint8_t>(color_.g * p.g / 255),
                   static_cast<uint8_t>(color_.b * p.b / 255));
}

// --- life cycle -------------------------------------------------------------------------------

void Node::onEnter()
{
    // Tells runCheckedHook that an override has reached the base.
    baseHookCalled_ = true;
    // Set before the rest, because joinPhysicsWorld asks the scene whether it runs, and a child
    // added by a hook from here on is entered by insertChild.
    running_ = true;
    transitionFinished_ = false;
    joinPhysicsWorld(this);
    // Hooks may add or remove children, so the loop walks a copy and skips those that have left
    // this parent.
    std::vector<Node*> children = children_;
    for (Node* child : children)
        if (child->parent_ == this) child->doEnter();
}

void Node::onEnterTransitionDidFinish()
{
    baseHookCalled_ = true;
    // Set before the loop, so that a child added by one of these hooks gets its second hook from
    // insertChild.
    transitionFinished_ = true;
    std::vector<Node*> children = children_;
    for (Node* child : children)
        if (child->parent_ == this && child->running_) child->doEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart()
{
    // The running flags stay as they are; onExit clears them afterwards.
    baseHookCalled_ = true;
    std::vector<Node*> children = children_;
    for (Node* child : children)
        if (child->parent_ == this) child->doExitTransitionDidStart();
}

void Node::onExit()
{
    baseHookCalled_ = true;
    // Cleared before the children leave, so that a child added by an exit hook is not entered into
    // a node that is leaving.
    running_ = false;
    transitionFinished_ = false;
    if (physicsBody_) physicsBody_->removeFromWorld();
    std::vector<Node*> children = children_;
    for (Node* child : children)
        if (child->parent_ == this && child->running_) child->doExit();
}

void Node::runCheckedHook(void (Node::*hook)())
{
    // The extra reference keeps the node alive when its hook drops the last other one, as the flag
    // is still read afterwards.
    retain();
    baseHookCalled_ = false;
    (this->*hook)();
    // Without the base call the running flags would not change and the children would not get the
    // hook. The check is gone in builds with NDEBUG.
    assert(baseHookCalled_ && "life-cycle override must call the base");
    release();
}

void Node::doEnter() { runCheckedHook(&Node::onEnter); }

void Node::doEnterTransitionDidFinish() { runCheckedHook(&Node::onEnterTransitionDidFinish); }

void Node::doExitTransitionDidStart() { runCheckedHook(&Node::onExitTransitionDidStart); }

void Node::doExit() { runCheckedHook(&Node::onExit); }

// Strips actions, timers and listeners from the node and all its descendants. A node that is kept
// and added again has to set them up anew.
void Node::cleanup()
{
    stopAllActions();
    unscheduleAllCallbacks();
    getEventDispatcher()->removeEventListenersForTarget(this);
    std::vector<Node*> children = children_;
    for (Node* child : children) child->cleanup();
}

// Affects this node alone; children keep their own state.
void Node::pause()
{
    paused_ = true;
    getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume()
{
    paused_ = false;
    getEventDispatcher()->resumeEventListenersForTarget(this);
}

// --- actions ----------------------------------------------------------------------------------

Action* Node::runAction(Action* action)
{
    if (!action) return nullptr;
    Director::getInstance()->getActionManager()->addAction(action, this);
    return action;
}

void Node::stopAction(Action* action) { Director::getInstance()->getActionManager()->removeAction(action); }

void Node::stopAllActions() { Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this); }

void Node::stopActionByTag(int tag) { Director::getInstance()->getActionManager()->removeActionByTag(tag, this); }

void Node::stopAllActionsByTag(int tag)
{
    Director::getInstance()->getActionManager()->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const
{
    return Director::getInstance()->getActionManager()->getActionByTag(tag, const_cast<Node*>(this));
}

size_t Node::getNumberOfRunningActions() const
{
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- scheduling -------------------------------------------------------------------------------

void Node::scheduleUpdate() { Director::getInstance()->getScheduler()->scheduleUpdate(this); }

void Node::unscheduleUpdate() { Director::getInstance()->getScheduler()->unscheduleUpdate(this); }

void Node::update(float) {}

// The two shorter overloads end up here with endless repeat and no delay; the key is what
// unschedule and isScheduled look up.
void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                    const std::string& key)
{
    Director::getInstance()->getScheduler()->schedule(callback, this, interval, repeat, delay, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key)
{
    schedule(callback, interval, REPEAT_FOREVER, 0, key);
}

void Node::schedule(const std::function<void(float)>& callback, const std::string& key)
{
    schedule(callback, 0, REPEAT_FOREVER, 0, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key)
{
    Director::getInstance()->getScheduler()->scheduleOnce(callback, this, delay, key);
}

void Node::unschedule(const std::string& key) { Director::getInstance()->getScheduler()->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const
{
    return Director::getInstance()->getScheduler()->isScheduled(key, const_cast<Node*>(this));
}

void Node::unscheduleAllCallbacks() { Director::getInstance()->getScheduler()->unscheduleAllForTarget(this); }

// --- events, physics, drawing -----------------------------------------------------------------

EventDispatcher* Node::getEventDispatcher() const { return Director::getInstance()->getEventDispatcher(); }

void Node::setPhysicsBody(PhysicsBody* body)
{
    // Setting the same body again must stop here, since releasing it below could free it before it
    // is retained.
    if (body == physicsBody_) return;
    if (body && body->getNode()) {
        log("setPhysicsBody: the body belongs to another node, ignored");
        return;
    }
    if (physicsBody_) {
        physicsBody_->detachFromNode();
        physicsBody_->release();
    }
    // Null takes the old body away and leaves the node without one.
    physicsBody_ = body;
    if (!body) return;
    body->retain();
    body->attachToNode(this);
    // A node that is not running yet leaves this to onEnter.
    if (running_) joinPhysicsWorld(this);
}

void Node::visit(DrawList& list, const AffineTransform& parentToTarget, const Rect* clip)
{
    // Hides the whole subtree, because the children are visited from visitAt.
    if (!visible_) return;
    visitAt(list, parentToTarget * getNodeToParentTransform(), clip);
}

void Node::visitAt(DrawList& list, const AffineTransform& toTarget, const Rect* clip)
{
    Rect ownClip;
    Rect childClip;
    const Rect* childClipPtr = clip;
    // The node's own clip narrows the inherited one and applies to its children; the node itself
    // is drawn with the clip it was given. childClip lives on this stack frame, which outlasts the
    // visits that point to it.
    if (getClipRectInTarget(toTarget, ownClip)) {
        childClip = clip ? intersect(*clip, ownClip) : ownClip;
        childClipPtr = &childClip;
    }

    std::vector<Node*> sorted;
    sortChildrenForDrawing(sorted);
    auto it = sorted.begin();
    // Children with negative z go in before the node, the others after it: z values 2, -1 and 0
    // give -1, the node, 0, 2. The iterator carries on in the second loop.
    for (; it != sorted.end() && (*it)->localZOrder_ < 0; ++it) (*it)->visit(list, toTarget, childClipPtr);

    DrawItem item;
    item.node = this;
    item.nodeToTarget = toTarget;
    item.opacity = getDisplayedOpacity();
    item.color = getDisplayedColor();
    item.clipped = clip != nullptr;
    if (clip) item.clip = *clip;
    item.globalZOrder = globalZOrder_;
    list.add(item);

    for (; it != sorted.end(); ++it) (*it)->visit(list, toTarget, childClipPtr);
}

void Node::draw(Renderer&, const DrawItem&) {}

// By default a node does not clip. An override returns true and fills in the rectangle in target
// space.
bool Node::getClipRectInTarget(const AffineTransform&, Rect&) const { return false; }

} // namespace engine
