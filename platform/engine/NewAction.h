#pragma once

#include "engine/Action.h"

#include <new>
#include <utility>

namespace engine {

// Allocates an action kind without throwing and autoreleases it; nullptr when allocation fails.
template <class T, class... Args> Action* newAction(Args&&... args)
{
    T* action = new (std::nothrow) T(std::forward<Args>(args)...);
    if (action) action->autorelease();
    return action;
}

} // namespace engine
