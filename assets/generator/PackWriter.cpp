/*
 * Runs a whole plan through the writers for each kind of item and gathers the results in one
 * PackOutput. Pictures, sounds, numbered property lists, copies and language files are added here;
 * the other kinds go to their own writers. Nothing is returned: failures are reported to the
 * diagnostics and the remaining items are still processed, so one run can show several errors.
 */
#include "PackWriter.h"

#include "Diagnostics.h"
#include "FontWriter.h"
#include "ImageEncoder.h"
#include "LayoutWriter.h"
#include "ManifestWriter.h"
#include "Mp3Writer.h"
#include "PackChecks.h"
#include "PackOutput.h"
#include "PackPlan.h"
#include "ParticleWriter.h"
#include "PathText.h"
#include "LineArtMaker.h"
#include "PictureMaker.h"
#include "PlistValue.h"
#include "SheetWriter.h"
#include "SkeletonWriter.h"

#include <rapidjson/document.h>

#include <fstream>
#include <iterator>

namespace assetgen {

namespace {

// Line art takes precedence over the other settings. The path serves as its name, so renaming the
// file can change the drawing's proportions.
Canvas paintPicture(const PictureSpec& item)
{
    if (item.lineArt) {
        return LineArtMaker::make(item.width, item.height, item.path);
    }
    if (item.opaqueWidth == 0) {
        return PictureMaker::make(item.width, item.height, item.color, item.label);
    }
    // The flat picture is made at the size of the opaque rectangle, label included, and then
    // placed at its offset on the full canvas.
    Canvas canvas(item.width, item.height);
    canvas.blit(PictureMaker::make(item.opaqueWidth, item.opaqueHeight, item.color, item.label), item.opaqueX,
                item.opaqueY);
    return canvas;
}

void writePicture(const PictureSpec& item, PackOutput& out, Diagnostics& diagnostics)
{
    const Canvas canvas = paintPicture(item);
    const std::string ext = PathText::extension(item.path);
    // The extension alone picks the format; any name other than the two JPEG ones gets PNG bytes.
    const bool jpeg = ext == ".jpg" || ext == ".jpeg";
    std::vector<uint8_t> bytes = jpeg ? ImageEncoder::jpeg(canvas) : ImageEncoder::png(canvas);
    // An empty result is how the encoders signal failure here, so no empty file enters the pack.
    if (bytes.empty()) {
        diagnostics.error(item.where, "cannot encode '" + item.path + "'");
        return;
    }
    out.add(item.path, std::move(bytes), item.where, diagnostics);
}

void writeNumbered(const IndexedPlistSpec& item, PackOutput& out, Diagnostics& diagnostics)
{
    PlistValue root = PlistValue::dict();
    for (size_t i = 0; i < item.entries.size(); ++i) {
        PlistValue entry = PlistValue::dict();
        for (const auto& [key, value] : item.entries[i]) {
            entry.set(key, PlistValue::inferred(value));
        }
        // Keys are decimal positions from "0", so three entries get "0", "1" and "2", and
        // inserting one in the middle renumbers those after it.
        root.set(std::to_string(i), std::move(entry));
    }
    out.add(item.path, root.document(), item.where, diagnostics);
}

void writeCopy(const CopySpec& item, const std::string& sourceRoot, PackOutput& out, Diagnostics& diagnostics)
{
    std::ifstream in(sourceRoot + "/" + item.source, std::ios::binary);
    if (!in) {
        diagnostics.error(item.where, "cannot read '" + item.source + "'");
        return;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string ext = PathText::extension(item.path);
    // The target's extension decides, not the source's. Parsing is only a check: the bytes are
    // added exactly as read, with their formatting. An empty file fails it, as RapidJSON reports
    // an empty document as an error.
    if (ext == ".json" || ext == ".manifest") {
        rapidjson::Document document;
        document.Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (document.HasParseError()) {
            diagnostics.error(item.where, "'" + item.source + "' is not valid JSON");
            return;
        }
    }
    out.add(item.path, std::move(bytes), item.where, diagnostics);
}

void writeLanguages(const LanguageTable& languages, PackOutput& out, Diagnostics& diagnostics)
{
    for (const std::string& id : languages.ids()) {
        // Language files have no source position of their own, so errors carry the fixed word
        // "languages".
        out.add(languages.path(id), languages.json(id), "languages", diagnostics);
    }
}

} // namespace

void PackWriter::write(const PackPlan& plan, const std::string& sourceRoot, PackOutput& out, Diagnostics& diagnostics)
{
    writeLanguages(plan.languages, out, diagnostics);
    for (const FontSpec& item : plan.fonts) {
        // Fonts receive the language table itself, not the JSON added above.
        FontWriter::write(item, plan.languages, out, diagnostics);
    }
    for (const PictureSpec& item : plan.pictures) {
        writePicture(item, out, diagnostics);
    }
    for (const SheetSpec& item : plan.sheets) {
        SheetWriter::write(item, out, diagnostics);
    }
    for (const SoundSpec& item : plan.sounds) {
        out.add(item.path, Mp3Writer::silence(item.seconds), item.where, diagnostics);
    }
    for (const SkeletonSpec& item : plan.skeletons) {
        SkeletonWriter::write(item, out, diagnostics);
    }
    for (const ParticleSpec& item : plan.particles) {
        ParticleWriter::write(item, out, diagnostics);
    }
    for (const LayoutSpec& item : plan.layouts) {
        LayoutWriter::write(item, out, diagnostics);
    }
    for (const IndexedPlistSpec& item : plan.indexedPlists) {
        writeNumbered(item, out, diagnostics);
    }
    for (const CopySpec& item : plan.copies) {
        writeCopy(item, sourceRoot, out, diagnostics);
    }
    // The configuration is found by its pack path, so whichever step produces it must stay above
    // this loop.
    for (const ManifestSpec& item : plan.manifests) {
        ManifestWriter::write(item, out, diagnostics);
    }
    // Must stay last: a file added after this point would count as missing in the checks.
    PackChecks::run(plan, out, diagnostics);
}

} // namespace assetgen
