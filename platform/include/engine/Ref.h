#pragma once

namespace engine {

// Base of every reference-counted engine object. A new object starts with one reference owned
// by its creator; autorelease() hands that reference to the per-frame pool, which drops it when
// the frame (or an injected input event) ends. The object deletes itself when the count hits 0.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    // Drops one reference; deletes the object when none is left. Over-release is a programmer
    // error and asserts.
    void release();
    // Schedules one release at the next pool drain and returns this object.
    Ref* autorelease();
    unsigned getReferenceCount() const { return referenceCount_; }

    // Number of reference-counted objects alive in the process (leak checks in tests).
    static long liveObjectCount();

protected:
    Ref();
    virtual ~Ref();

private:
    unsigned referenceCount_ = 1;
};

} // namespace engine
