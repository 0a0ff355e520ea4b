// Skeleton description JSON: parsed; a description that parses must keep its durations and
// size finite and non-negative.
#include "SkeletonData.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool soundNumber(float value) { return std::isfinite(value) && value >= 0; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    skeleton::SkeletonData description;
    if (!description.parse(std::string(reinterpret_cast<const char*>(data), size))) return 0;
    const engine::Size& box = description.size();
    float duration = description.animationDuration("idle");
    if (!soundNumber(box.width) || !soundNumber(box.height) || !soundNumber(duration)) {
        std::fprintf(stderr, "skeleton size %f x %f, idle %f s\n", box.width, box.height, duration);
        std::abort();
    }
    description.hasSkin("default");
    return 0;
}
