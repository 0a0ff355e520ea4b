/*
 * Counts references by hand: retain and release move an object's count, and an atomic total tracks
 * live objects.
 */
#include "engine/Ref.h"

#include "engine/AutoreleasePool.h"

#include <atomic>
#include <cassert>

namespace engine {

namespace {
std::atomic<long> liveObjects{0};
}

Ref::Ref() { ++liveObjects; }

Ref::~Ref() { --liveObjects; }

void Ref::retain()
{
    assert(referenceCount_ > 0 && "retain of a released object");
    ++referenceCount_;
}

void Ref::release()
{
    assert(referenceCount_ > 0 && "over-release");
    // The object may be gone after this, so no member is touched.
    if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease()
{
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

long Ref::liveObjectCount() { return liveObjects.load(); }

} // namespace engine
