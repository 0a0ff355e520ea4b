#pragma once

namespace assetgen {

class Diagnostics;
class PackOutput;
struct PackPlan;

// Cross-checks between generated files: frame names are unique across sheets, and every
// picture and frame a layout names, and every particle texture, is part of the pack.
class PackChecks {
public:
    static void run(const PackPlan& plan, const PackOutput& out, Diagnostics& diagnostics);
};

} // namespace assetgen
