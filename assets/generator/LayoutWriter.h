#pragma once

namespace assetgen {

class Diagnostics;
class PackOutput;
struct LayoutSpec;

// Writes a layout file in our JSON form {"format": "eng-layout", "version": 1, "root": {...}}:
// each node has its "kind", its fields typed from the source and its "children". Unknown kinds
// and field names are errors, so typos never reach the pack.
class LayoutWriter {
public:
    static void write(const LayoutSpec& item, PackOutput& out, Diagnostics& diagnostics);
};

} // namespace assetgen
