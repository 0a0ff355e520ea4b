#pragma once

#include <new>

namespace engine {

// The one creation pattern of engine objects: allocate without throwing, run an initialiser,
// hand the object to the autorelease pool; or delete it and return nullptr when allocation or
// the initialiser fails.
template <class T, class Init> T* createWith(Init&& initialise)
{
    T* object = new (std::nothrow) T();
    if (object && initialise(object)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// createWith running the object's own init().
template <class T> T* createWithInit()
{
    return createWith<T>([](T* object) { return object->init(); });
}

} // namespace engine
