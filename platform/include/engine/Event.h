#pragma once

namespace engine {

class Node;

// Something the dispatcher delivers to listeners. A listener may stop its propagation: the rest
// of the current pass over listeners is then skipped.
class Event {
public:
    enum class Type { TOUCH, KEYBOARD, CUSTOM, ASSETS_MANAGER };

    explicit Event(Type type) : type_(type) {}
    virtual ~Event() = default;

    Type getType() const { return type_; }
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    // The node of the listener being called (nullptr for fixed-priority listeners).
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* target) { currentTarget_ = target; }

private:
    Type type_;
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

} // namespace engine
