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

std::string pair(int a, int b)
{
    return "{" + std::to_string(a) + "," + std::to_string(b) + "}";
}

std::string rect(int x, int y, int w, int h)
{
    return "{" + pair(x, y) + "," + pair(w, h) + "}";
}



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

void SheetWriter::write(const SheetSpec& spec, PackOutput& out, Diagnostics& diagnostics)
{
    if (PathText::folder(spec.texture) != PathText::folder(spec.plist)) {
        diagnostics.error(spec.where, "a sheet's texture must sit beside its property list");
        return;
    }
    std::vector<ShelfPacker::Item> items;
    for (const FrameSpec& frame : spec.frames) {
        items.push_back(ShelfPacker::Item{frame.width, frame.height});
    }
    const ShelfPacker::Result packed = ShelfPacker::pack(items, kPadding);

    Canvas texture(packed.width, packed.height);
    PlistValue frames = PlistValue::dict();
    for (size_t i = 0; i < spec.frames.size(); ++i) {
        const FrameSpec& frame = spec.frames[i];
        const ShelfPacker::Place& place = packed.places[i];
        texture.blit(PictureMaker::make(frame.width, frame.height, frame.color, frame.name),
                     place.x, place.y);
        frames.set(frame.name, frameEntry(frame, place));
    }
    PlistValue metadata = PlistValue::dict();
    metadata.set("textureFileName", PlistValue::string(PathText::fileName(spec.texture)));
    metadata.set("size", PlistValue::string(pair(packed.width, packed.height)));

    PlistValue root = PlistValue::dict();
    root.set("frames", std::move(frames));
    root.set("metadata", std::move(metadata));
    out.add(spec.plist, root.document(), spec.where, diagnostics);
    out.add(spec.texture, ImageEncoder::png(texture), spec.where, diagnostics);
}

} // namespace assetgen
