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
#include "PictureMaker.h"
#include "PlistValue.h"
#include "SheetWriter.h"
#include "SkeletonWriter.h"

#include <rapidjson/document.h>

#include <fstream>
#include <iterator>

namespace assetgen {

namespace {

void writePicture(const PictureSpec& spec, PackOutput& out, Diagnostics& diagnostics)
{
    const Canvas canvas = PictureMaker::make(spec.width, spec.height, spec.color, spec.label);
    const std::string ext = PathText::extension(spec.path);
    const bool jpeg = ext == ".jpg" || ext == ".jpeg";
    std::vector<uint8_t> bytes = jpeg ? ImageEncoder::jpeg(canvas) : ImageEncoder::png(canvas);
    if (bytes.empty()) {
        diagnostics.error(spec.where, "cannot encode '" + spec.path + "'");
        return;
    }
    out.add(spec.path, std::move(bytes), spec.where, diagnostics);
}

void writeNumbered(const IndexedPlistSpec& spec, PackOutput& out, Diagnostics& diagnostics)
{
    PlistValue root = PlistValue::dict();
    for (size_t i = 0; i < spec.entries.size(); ++i) {
        PlistValue entry = PlistValue::dict();
        for (const auto& [key, value] : spec.entries[i]) {
            entry.set(key, PlistValue::inferred(value));
        }
        root.set(std::to_string(i), std::move(entry));
    }
    out.add(spec.path, root.document(), spec.where, diagnostics);
}

void writeCopy(const CopySpec& spec, const std::string& sourceRoot, PackOutput& out,
               Diagnostics& diagnostics)
{
    std::ifstream in(sourceRoot + "/" + spec.source, std::ios::binary);
    if (!in) {
        diagnostics.error(spec.where, "cannot read '" + spec.source + "'");
        return;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string ext = PathText::extension(spec.path);
    if (ext == ".json" || ext == ".manifest") {
        rapidjson::Document document;
        document.Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (document.HasParseError()) {
            diagnostics.error(spec.where, "'" + spec.source + "' is not valid JSON");
            return;
        }
    }
    out.add(spec.path, std::move(bytes), spec.where, diagnostics);
}

void writeLanguages(const LanguageTable& languages, PackOutput& out, Diagnostics& diagnostics)
{
    for (const std::string& id : languages.ids()) {
        out.add(languages.path(id), languages.json(id), "languages", diagnostics);
    }
}

} // namespace

void PackWriter::write(const PackPlan& plan, const std::string& sourceRoot, PackOutput& out,
                       Diagnostics& diagnostics)
{
    writeLanguages(plan.languages, out, diagnostics);
    for (const FontSpec& spec : plan.fonts) {
        FontWriter::write(spec, plan.languages, out, diagnostics);
    }
    for (const PictureSpec& spec : plan.pictures) {
        writePicture(spec, out, diagnostics);
    }
    for (const SheetSpec& spec : plan.sheets) {
        SheetWriter::write(spec, out, diagnostics);
    }
    for (const SoundSpec& spec : plan.sounds) {
        out.add(spec.path, Mp3Writer::silence(spec.seconds), spec.where, diagnostics);
    }
    for (const SkeletonSpec& spec : plan.skeletons) {
        SkeletonWriter::write(spec, out, diagnostics);
    }
    for (const ParticleSpec& spec : plan.particles) {
        ParticleWriter::write(spec, out, diagnostics);
    }
    for (const LayoutSpec& spec : plan.layouts) {
        LayoutWriter::write(spec, out, diagnostics);
    }
    for (const IndexedPlistSpec& spec : plan.indexedPlists) {
        writeNumbered(spec, out, diagnostics);
    }
    for (const CopySpec& spec : plan.copies) {
        writeCopy(spec, sourceRoot, out, diagnostics);
    }
    for (const ManifestSpec& spec : plan.manifests) {
        ManifestWriter::write(spec, out, diagnostics);
    }
    PackChecks::run(plan, out, diagnostics);
}

} // namespace assetgen
