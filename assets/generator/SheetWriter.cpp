/*
 * Turns one sheet specification into a PNG texture and the property list that locates its frames.
 * The frame sizes go to ShelfPacker, and the places it returns drive both the painting and the
 * text, so the two describe the same layout. Frames, packer items and places are matched by index
 * alone, so their order must not change between the steps.
 */
#include "SheetWriter.h"

#include "Canvas.h"
#include "Diagnostics.h"
#include "ImageEncoder.h"
#include "PackOutput.h"
#include "PackPlan.h"
#include "PathText.h"
#include "PictureMaker.h"
#include "PlistValue.h"
#include "ShelfPacker.h"

#include <string>

namespace assetgen {

namespace {

constexpr int kPadding = 2;

std::string pair(int a, int b) { return "{" + std::to_string(a) + "," + std::to_string(b) + "}"; }

// With x 2, y 2, w 64 and h 32 this gives "{{2,2},{64,32}}".
std::string rect(int x, int y, int w, int h) { return "{" + pair(x, y) + "," + pair(w, h) + "}"; }

// Frames are packed untrimmed and upright, so the offset is zero and the source size equals the
// size inside the rect.
PlistValue frameEntry(const FrameSpec& frame, const ShelfPacker::Place& place)
{
    PlistValue entry = PlistValue::dict();
    entry.set("frame", PlistValue::string(rect(place.x, place.y, frame.width, frame.height)));
    entry.set("offset", PlistValue::string(pair(0, 0)));
    entry.set("rotated", PlistValue::boolean(false));
    entry.set("sourceSize", PlistValue::string(pair(frame.width, frame.height)));
    return entry;
}

} // namespace

void SheetWriter::write(const SheetSpec& item, PackOutput& out, Diagnostics& diagnostics)
{
    // The property list stores just the file name of the texture, without its folder, so the two
    // must share one. Returning here adds neither output.
    if (PathText::folder(item.texture) != PathText::folder(item.plist)) {
        diagnostics.error(item.where, "a sheet's texture must sit beside its property list");
        return;
    }
    std::vector<ShelfPacker::Item> items;
    for (const FrameSpec& frame : item.frames) {
        items.push_back(ShelfPacker::Item{frame.width, frame.height});
    }
    const ShelfPacker::Result packed = ShelfPacker::pack(items, kPadding);

    Canvas texture(packed.width, packed.height);
    PlistValue frames = PlistValue::dict();
    for (size_t i = 0; i < item.frames.size(); ++i) {
        const FrameSpec& frame = item.frames[i];
        const ShelfPacker::Place& place = packed.places[i];
        texture.blit(PictureMaker::make(frame.width, frame.height, frame.color, frame.name), place.x, place.y);
        frames.set(frame.name, frameEntry(frame, place));
    }
    PlistValue metadata = PlistValue::dict();
    metadata.set("textureFileName", PlistValue::string(PathText::fileName(item.texture)));
    metadata.set("size", PlistValue::string(pair(packed.width, packed.height)));

    PlistValue root = PlistValue::dict();
    root.set("frames", std::move(frames));
    root.set("metadata", std::move(metadata));
    out.add(item.plist, root.document(), item.where, diagnostics);
    out.add(item.texture, ImageEncoder::png(texture), item.where, diagnostics);
}

} // namespace assetgen
