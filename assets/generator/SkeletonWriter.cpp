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

std::string description(const SkeletonSpec& spec)
{
    rapidjson::StringBuffer buffer;
    JsonText::Writer writer(buffer);
    writer.SetIndent(' ', 4);
    writer.StartObject();
    writer.Key("skins");
    writer.StartArray();
    for (const std::string& skin : spec.skins) {
        JsonText::string(writer, skin);
    }
    writer.EndArray();
    writer.Key("animations");
    writer.StartObject();
    for (const auto& [name, seconds] : spec.animations) {
        JsonText::string(writer, name);
        writer.Double(seconds);
    }
    writer.EndObject();
    writer.Key("size");
    writer.StartArray();
    writer.Int(spec.width);
    writer.Int(spec.height);
    writer.EndArray();
    writer.EndObject();
    return JsonText::finish(buffer);
}

std::string atlas(const SkeletonSpec& spec)
{
    const std::string w = std::to_string(spec.width);
    const std::string h = std::to_string(spec.height);
    std::string text = PathText::fileName(spec.base) + ".png\n";
    text += "size: " + std::to_string(spec.width * static_cast<int>(spec.skins.size())) + "," + h + "\n";
    text += "format: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    for (size_t i = 0; i < spec.skins.size(); ++i) {
        text += spec.skins[i] + "\n  rotate: false\n  xy: " + std::to_string(spec.width * static_cast<int>(i))
                + ", 0\n  size: " + w + ", " + h + "\n  orig: " + w + ", " + h
                + "\n  offset: 0, 0\n  index: -1\n";
    }
    return text;
}

Canvas page(const SkeletonSpec& spec)
{
    Canvas canvas(spec.width * static_cast<int>(spec.skins.size()), spec.height);
    for (size_t i = 0; i < spec.skins.size(); ++i) {
        const std::string& skin = spec.skins[i];
        canvas.blit(PictureMaker::make(spec.width, spec.height, Palette::forName(spec.base + skin), skin),
                    spec.width * static_cast<int>(i), 0);
    }
    return canvas;
}

} // namespace

void SkeletonWriter::write(const SkeletonSpec& spec, PackOutput& out, Diagnostics& diagnostics)
{
    out.add(spec.base + ".json", description(spec), spec.where, diagnostics);
    out.add(spec.base + ".atlas", atlas(spec), spec.where, diagnostics);
    out.add(spec.base + ".png", ImageEncoder::png(page(spec)), spec.where, diagnostics);
}

} // namespace assetgen
