/*
 * Produces the three outputs of one skeleton from the same specification: the JSON description,
 * the text atlas and the page picture. The skins lie side by side in one row, skin i starting at x
 * = i * width and y = 0. The atlas text and the painted page each compute that layout for
 * themselves, so a change to one needs the same change in the other.
 */
#include "SkeletonWriter.h"

#include "Canvas.h"
#include "ImageEncoder.h"
#include "JsonText.h"
#include "PackOutput.h"
#include "PackPlan.h"
#include "Palette.h"
#include "PathText.h"
#include "PictureMaker.h"

namespace assetgen {

namespace {

std::string description(const SkeletonSpec& item)
{
    rapidjson::StringBuffer buffer;
    JsonText::Writer writer(buffer);
    writer.SetIndent(' ', 4);
    writer.StartObject();
    writer.Key("skins");
    writer.StartArray();
    for (const std::string& skin : item.skins) {
        JsonText::string(writer, skin);
    }
    writer.EndArray();
    writer.Key("animations");
    writer.StartObject();
    for (const auto& [name, seconds] : item.animations) {
        // Inside an object the writer takes names and values in turn, so the duration must
        // directly follow its name.
        JsonText::string(writer, name);
        writer.Double(seconds);
    }
    writer.EndObject();
    writer.Key("size");
    writer.StartArray();
    writer.Int(item.width);
    writer.Int(item.height);
    writer.EndArray();
    writer.EndObject();
    return JsonText::finish(buffer);
}

// Two skins "a" and "b" of 100 x 80 give "size: 200,80", with region "a" at xy 0, 0 and "b" at
// 100, 0.
std::string atlas(const SkeletonSpec& item)
{
    const std::string w = std::to_string(item.width);
    const std::string h = std::to_string(item.height);
    // The page is named without its folder, because the atlas and the PNG are written under the
    // same base.
    std::string text = PathText::fileName(item.base) + ".png\n";
    text += "size: " + std::to_string(item.width * static_cast<int>(item.skins.size())) + "," + h + "\n";
    text += "format: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    // Begins with ", 0" to finish the "xy:" line after the x value; the rest is the same for each
    // skin, so it is built once.
    const std::string frame =
        ", 0\n  size: " + w + ", " + h + "\n  orig: " + w + ", " + h + "\n  offset: 0, 0\n  index: -1\n";
    for (size_t i = 0; i < item.skins.size(); ++i) {
        text += item.skins[i];
        text += "\n  rotate: false\n  xy: ";
        text += std::to_string(item.width * static_cast<int>(i));
        text += frame;
    }
    return text;
}

Canvas page(const SkeletonSpec& item)
{
    Canvas canvas(item.width * static_cast<int>(item.skins.size()), item.height);
    for (size_t i = 0; i < item.skins.size(); ++i) {
        const std::string& skin = item.skins[i];
        // The colour is looked up by base and skin together, so it depends on the skeleton as well
        // as on the skin name.
        canvas.blit(PictureMaker::make(item.width, item.height, Palette::forName(item.base + skin), skin),
                    item.width * static_cast<int>(i), 0);
    }
    return canvas;
}

} // namespace

void SkeletonWriter::write(const SkeletonSpec& item, PackOutput& out, Diagnostics& diagnostics)
{
    out.add(item.base + ".json", description(item), item.where, diagnostics);
    out.add(item.base + ".atlas", atlas(item), item.where, diagnostics);
    out.add(item.base + ".png", ImageEncoder::png(page(item)), item.where, diagnostics);
}

} // namespace assetgen
