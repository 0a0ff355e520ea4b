#include "app/RideSceneTable.h"

#include <array>

namespace {

using FactoryArray = std::array<RideSceneTable::Factory, RIDE_ALL_VEHICLE + 1>;

// Factories by entry code 0..RIDE_ALL_VEHICLE. The ride scenes' createScene functions belong
// here, in code order, once those scenes exist; until then every entry is empty.
FactoryArray& factories()
{
    static FactoryArray table;
    return table;
}

} // namespace

int RideSceneTable::entryFor(int code)
{
    return code >= RIDE_CAR && code < RIDE_ALL_VEHICLE ? code : RIDE_ALL_VEHICLE;
}

void RideSceneTable::setFactory(int code, Factory factory)
{
    factories()[static_cast<size_t>(entryFor(code))] = std::move(factory);
}

bool RideSceneTable::hasEveryScene()
{
    for (const Factory& factory : factories())
        if (!factory) return false;
    return true;
}

engine::Scene* RideSceneTable::createScene(int code)
{
    const Factory& factory = factories()[static_cast<size_t>(entryFor(code))];
    return factory ? factory() : nullptr;
}
