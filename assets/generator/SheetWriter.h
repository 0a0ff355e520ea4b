#pragma once

namespace assetgen {

class Diagnostics;
class PackOutput;
struct SheetSpec;

// Writes a sprite sheet: its frames shelf-packed into one texture (PNG bytes under the sheet's
// texture name, whatever its extension), each frame painted like a picture with its name, and
// the property list that describes them.
class SheetWriter {
public:
    static void write(const SheetSpec& item, PackOutput& out, Diagnostics& diagnostics);
};

} // namespace assetgen
