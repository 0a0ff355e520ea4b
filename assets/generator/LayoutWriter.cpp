/*
 * Checks a layout tree against fixed lists of kinds and field names, then writes it as indented
 * JSON. The check covers the whole tree before any output is produced, because writeNode itself
 * tests nothing. Both passes recurse from the root through the children, so nesting in the source
 * becomes nesting in the file.
 */
#include "LayoutWriter.h"

#include "Diagnostics.h"
#include "JsonText.h"
#include "PackOutput.h"
#include "PackPlan.h"

#include <algorithm>
#include <string>
#include <vector>

namespace assetgen {

namespace {

const std::vector<std::string> kKinds = {"Node",   "Sprite",     "Button",   "ImageView",
                                         "Layout", "ScrollView", "ListView", "PageView"};
// Names must match exactly, including case. A new field has to be listed here before a layout can
// use it.
const std::vector<std::string> kFields = {"name",         "tag",         "position",        "anchor",
                                          "size",         "scale",       "scaleX",          "scaleY",
                                          "rotation",     "z",           "visible",         "opacity",
                                          "color",        "flipX",       "image",           "frame",
                                          "touchEnabled", "direction",   "innerSize",       "bounce",
                                          "clipping",     "itemsMargin", "backgroundColor", "backgroundOpacity"};

bool contains(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Goes on after an error, so one run reports the bad names of the entire tree.
bool check(const LayoutNode& node, Diagnostics& diagnostics)
{
    bool ok = true;
    if (!contains(kKinds, node.kind)) {
        diagnostics.error(node.where, "unknown node kind '" + node.kind + "'");
        ok = false;
    }
    for (const auto& field : node.fields) {
        if (!contains(kFields, field.first)) {
            diagnostics.error(node.where, "unknown node field '" + field.first + "'");
            ok = false;
        }
    }
    for (const LayoutNode& child : node.children) {
        // The recursive call stands on the left of && on purpose: with ok first, a child would be
        // skipped once an error had been found.
        ok = check(child, diagnostics) && ok;
    }
    return ok;
}

void writeNode(JsonText::Writer& writer, const LayoutNode& node)
{
    writer.StartObject();
    writer.Key("kind");
    JsonText::string(writer, node.kind);
    for (const auto& [key, value] : node.fields) {
        // A string written where rapidjson expects a member name becomes that name, just as with
        // Key.
        JsonText::string(writer, key);
        JsonText::typed(writer, value);
    }
    // A node without children gets no "children" member at all, rather than an empty array.
    if (!node.children.empty()) {
        writer.Key("children");
        writer.StartArray();
        for (const LayoutNode& child : node.children) {
            writeNode(writer, child);
        }
        writer.EndArray();
    }
    writer.EndObject();
}

} // namespace

void LayoutWriter::write(const LayoutSpec& item, PackOutput& out, Diagnostics& diagnostics)
{
    // One bad name anywhere keeps the whole file out of the pack; check has already reported it.
    if (!check(item.root, diagnostics)) {
        return;
    }
    rapidjson::StringBuffer buffer;
    JsonText::Writer writer(buffer);
    writer.SetIndent(' ', 4);
    writer.StartObject();
    writer.Key("format");
    writer.String("eng-layout");
    writer.Key("version");
    writer.Int(1);
    writer.Key("root");
    writeNode(writer, item.root);
    writer.EndObject();
    out.add(item.path, JsonText::finish(buffer), item.where, diagnostics);
}

} // namespace assetgen
