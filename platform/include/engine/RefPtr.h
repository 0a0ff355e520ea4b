/*
 * Holds one counted reference to an object, or null. Copying or taking a raw pointer adds a
 * reference, while moving hands over the existing one and leaves the source null, so the count
 * stays unchanged.
 */
#pragma once

#include <utility>

namespace engine {

// An owning smart pointer for reference-counted engine objects held by game code: it retains
// on assignment and releases on reset or destruction.
template <class T> class RefPtr {
public:
    RefPtr() = default;
    // Adds a reference instead of adopting the creator's: a new object goes from count 1 to 2, and
    // the creator must still release or autorelease its own.
    RefPtr(T* object) : object_(object) { retainObject(); }
    RefPtr(const RefPtr& other) : object_(other.object_) { retainObject(); }
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ~RefPtr() { releaseObject(); }

    RefPtr& operator=(const RefPtr& other)
    {
        if (this != &other) reset(other.object_);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept
    {
        if (this != &other) {
            releaseObject();
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }
    RefPtr& operator=(T* object)
    {
        reset(object);
        return *this;
    }

    void reset(T* object = nullptr)
    {
        if (object == object_) return;
        T* old = object_;
        object_ = object;
        // Retain comes before the old object's release, which may delete that object and with it
        // the last other reference to the new one.
        retainObject();
        if (old) old->release();
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    // Requires a non-null pointer; nothing is checked here.
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const T* other) const { return object_ == other; }
    bool operator!=(const T* other) const { return object_ != other; }

private:
    void retainObject()
    {
        if (object_) object_->retain();
    }
    void releaseObject()
    {
        if (object_) object_->release();
        object_ = nullptr;
    }

    T* object_ = nullptr;
};

} // namespace engine
