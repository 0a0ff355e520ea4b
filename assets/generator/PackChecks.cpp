/*
 * Looks for references in the plan that the pack cannot satisfy. PackChecks::run gathers the frame
 * names of the sheets first, then walks each layout tree against those names and the output's
 * paths, and last looks up the particle textures. It changes neither plan nor output and reports
 * through the diagnostics alone, so it has to run after the files it looks up have been added.
 */
#include "PackChecks.h"

#include "Diagnostics.h"
#include "PackOutput.h"
#include "PackPlan.h"
#include "ParticleWriter.h"
#include "TextValue.h"

#include <set>
#include <string>

namespace assetgen {

namespace {

// Every frame name of the plan; a name in two sheets is an error, since the sheet loaded last
// would silently win.
std::set<std::string> frameNames(const PackPlan& plan, Diagnostics& diagnostics)
{
    std::set<std::string> names;
    for (const SheetSpec& sheet : plan.sheets) {
        for (const FrameSpec& frame : sheet.frames) {
            // insert reports false for a name already in the set, so the error points at the later
            // frame and not at the first.
            if (!names.insert(frame.name).second) {
                diagnostics.error(frame.where, "frame '" + frame.name + "' is also in another sheet");
            }
        }
    }
    return names;
}

void checkNode(const LayoutNode& node, const std::set<std::string>& frames, const PackOutput& out,
               Diagnostics& diagnostics)
{
    for (const auto& [key, value] : node.fields) {
        // Field values are kept as source text, so quotes must come off before the name is
        // compared with paths and frame names.
        const std::string name = TextValue::unquoted(value);
        // An image is a file path and is looked up in the output, while a frame is a name inside a
        // sheet and is looked up in the set.
        if (key == "image" && !out.has(name)) {
            diagnostics.error(node.where, "layout picture '" + name + "' is not in the pack");
        }
        if (key == "frame" && !frames.count(name)) {
            diagnostics.error(node.where, "layout frame '" + name + "' is in no sheet");
        }
    }
    for (const LayoutNode& child : node.children) {
        checkNode(child, frames, out, diagnostics);
    }
}

} // namespace

void PackChecks::run(const PackPlan& plan, const PackOutput& out, Diagnostics& diagnostics)
{
    const std::set<std::string> frames = frameNames(plan, diagnostics);
    for (const LayoutSpec& layout : plan.layouts) {
        checkNode(layout.root, frames, out, diagnostics);
    }
    for (const ParticleSpec& particle : plan.particles) {
        const std::string texture = ParticleWriter::texturePath(particle);
        // An empty path means there is no texture to look for.
        if (!texture.empty() && !out.has(texture)) {
            diagnostics.error(particle.where, "particle texture '" + texture + "' is not in the pack");
        }
    }
}

} // namespace assetgen
