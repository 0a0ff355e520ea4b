#pragma once

#include "engine/AffineTransform.h"
#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/Size.h"
#include "engine/Vec2.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class DrawList;
class EventDispatcher;
class PhysicsBody;
class Renderer;
class Scene;
struct DrawItem;

// A node of the scene tree: a transform (position, anchor, scale, rotation), a content size,
// visibility, opacity and colour, and an ordered list of retained children.
// Invariants: a child has exactly one parent and appears once in its children list; children
// keep their order of addition; plain construction gives a complete node (init only adds
// per-kind set-up). Actions, schedules and listeners bound to a node only run while it runs
// (entered, not paused).
class Node : public Ref {
public:
    // Tag of a node that has none.
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    virtual bool init() { return true; }

    // --- tree ---------------------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // Removing never frees at once: the parent's reference goes to the pool. With cleanup the
    // subtree's actions, schedules and node listeners are removed; without, they only pause.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);

    Node* getParent() const { return parent_; }
    const std::vector<Node*>& getChildren() const { return children_; }
    virtual size_t getChildrenCount() const { return children_.size(); }
    // First direct child with the tag or name, in order of addition; nullptr if none.
    virtual Node* getChildByTag(int tag) const;
    virtual Node* getChildByName(const std::string& name) const;
    template <class T> T getChildByName(const std::string& name) const { return dynamic_cast<T>(getChildByName(name)); }
    template <class T> T getChildByTag(int tag) const { return dynamic_cast<T>(getChildByTag(tag)); }
    // The scene this node is in (walking up), or nullptr.
    Scene* getScene() const;

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

    // --- transform ------------------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void getPosition(float* x, float* y) const
    {
        *x = position_.x;
        *y = position_.y;
    }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    // Position as fractions of the parent's content size; re-resolved when the node is added and
    // when the parent's size changes, until a plain position is set.
    void setNormalizedPosition(const Vec2& fractions);
    const Vec2& getNormalizedPosition() const { return normalizedPosition_; }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    // The anchor in points: anchor x content size.
    Vec2 getAnchorPointInPoints() const;
    // Scenes, layers and menus ignore the anchor for their transform.
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchorPointForPosition_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    // The scale reads scale x.
    float getScale() const { return scaleX_; }
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, positive clockwise on screen.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    // Axis-aligned bounds of (0, 0, width, height) in the parent's space, rotation included.
    Rect getBoundingBox() const;

    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // As above, relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;

    // --- z order ------------------------------------------------------------------------------
    // Siblings draw by local z, then order of arrival; negative z before the parent.
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    // Global z sorts the whole draw list before local z (default 0).
    void setGlobalZOrder(float z) { globalZOrder_ = z; }
    float getGlobalZOrder() const { return globalZOrder_; }
    // Order of arrival among siblings: each add, and each change to a different local z, gives
    // the latest one.
    unsigned getOrderOfArrival() const { return orderOfArrival_; }

    // --- look -------------------------------------------------------------------------------------
    // Hiding stops drawing only, not actions or plain touch listeners.
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    // Own value times the parent's displayed value / 255 when the parent cascades.
    uint8_t getDisplayedOpacity() const;
    Color3B getDisplayedColor() const;
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool enabled) { cascadeColor_ = enabled; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // --- life cycle -----------------------------------------------------------------------------
    // Overrides must call the base.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops the subtree's actions and schedules and removes its node listeners.
    virtual void cleanup();
    bool isRunning() const { return running_; }
    // Calls the hook and checks that the override called the base (director and parents use
    // these instead of calling the hooks directly).
    void doEnter();
    void doEnterTransitionDidFinish();
    void doExitTransitionDidStart();
    void doExit();

    // Pauses or resumes this node's actions, schedules and node listeners (not the children's).
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // --- actions ------------------------------------------------------------------------------
    // Registers the action; its clock starts at the next frame step. Returns the action.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopAllActions();
    // Stops the first action with the tag.
    void stopActionByTag(int tag);
    // Stops every action with the tag.
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- scheduling ---------------------------------------------------------------------------
    // Calls update(dt) once a frame while the node runs; a repeat request is a no-op.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    // Calls `callback` every `interval` seconds (0 = every frame), `repeat` extra times after the
    // first (REPEAT_FOREVER for no end), starting after `delay`. The key replaces an entry with the
    // same key on this node.
    void schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    void schedule(const std::function<void(float)>& callback, const std::string& key);
    // Calls `callback` once after `delay` seconds (delay 0: the next frame).
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // --- events, physics, drawing -------------------------------------------------------------
    EventDispatcher* getEventDispatcher() const;

    // Takes a reference to the body; a new body replaces (and releases) the old one.
    virtual void setPhysicsBody(PhysicsBody* body);
    PhysicsBody* getPhysicsBody() const { return physicsBody_; }

    // Adds this subtree's draw items to `list` in draw order, under `parentToTarget`; a hidden
    // node adds nothing.
    virtual void visit(DrawList& list, const AffineTransform& parentToTarget, const Rect* clip);
    // As visit, with this node's own transform replaced by `nodeToTarget` and its own
    // visibility ignored (render roots and captures).
    void visitAt(DrawList& list, const AffineTransform& nodeToTarget, const Rect* clip);
    // Draws this node alone (not its children); nodes that show nothing leave it empty.
    virtual void draw(Renderer& renderer, const DrawItem& item);
    // A clipping node gives the clip rectangle of its subtree in target space.
    virtual bool getClipRectInTarget(const AffineTransform& nodeToTarget, Rect& clipOut) const;

    // Class name for tree dumps, traces and tests ("Node", "Sprite", ...).
    virtual std::string getDescription() const { return "Node"; }

    static const unsigned REPEAT_FOREVER;

    Node();
    ~Node() override;

    // The children in draw order: by local z, then order of arrival (touch order reverses it).
    void sortChildrenForDrawing(std::vector<Node*>& out) const;

protected:
    void detachChild(Node* child, size_t index, bool cleanup);
    void insertChild(Node* child, int localZOrder);
    void resolveNormalizedPosition();

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    int tag_ = INVALID_TAG;
    std::string name_;

    Vec2 position_;
    Vec2 normalizedPosition_;
    bool usingNormalizedPosition_ = false;
    Vec2 anchorPoint_;
    bool ignoreAnchorPointForPosition_ = false;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    Size contentSize_;

    int localZOrder_ = 0;
    float globalZOrder_ = 0;
    unsigned orderOfArrival_ = 0;

    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_ = Color3B::WHITE;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;

    bool running_ = false;
    bool paused_ = false;
    // Enter-transition-finished has run since the last enter.
    bool transitionFinished_ = false;
    // Owned reference; nullptr when the node has no body.
    PhysicsBody* physicsBody_ = nullptr;

private:
    static unsigned nextOrderOfArrival();
    // Runs a life-cycle hook with this node kept alive, asserting that the base was called.
    void runCheckedHook(void (Node::*hook)());

    // Set by each base hook, checked by the do... wrappers.
    bool baseHookCalled_ = false;
};

} // namespace engine
