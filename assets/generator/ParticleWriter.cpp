/*
 * Builds one particle property list in memory: the default table goes in first, then the source's
 * properties, then the texture reference, and the document is added to the output. The texture is
 * handled apart because its pack path must be rewritten relative to the list.
 */
#include "ParticleWriter.h"

#include "Diagnostics.h"
#include "PackOutput.h"
#include "PackPlan.h"
#include "PathText.h"
#include "PlistValue.h"
#include "TextValue.h"

namespace assetgen {

namespace {

// Defaults: a short upward burst of fading white particles.
const char* const kDefaults[][2] = {
    {"maxParticles", "50"},
    {"duration", "-1.0"},
    {"emitterType", "0"},
    {"emissionRate", "50.0"},
    {"particleLifespan", "1.0"},
    {"particleLifespanVariance", "0.2"},
    {"angle", "90.0"},
    {"angleVariance", "30.0"},
    {"speed", "120.0"},
    {"speedVariance", "30.0"},
    {"gravityx", "0.0"},
    {"gravityy", "-80.0"},
    {"sourcePositionx", "0.0"},
    {"sourcePositiony", "0.0"},
    {"sourcePositionVariancex", "8.0"},
    {"sourcePositionVariancey", "8.0"},
    {"startParticleSize", "24.0"},
    {"startParticleSizeVariance", "6.0"},
    {"finishParticleSize", "6.0"},
    {"finishParticleSizeVariance", "0.0"},
    {"rotationStart", "0.0"},
    {"rotationStartVariance", "0.0"},
    {"rotationEnd", "0.0"},
    {"rotationEndVariance", "0.0"},
    {"startColorRed", "1.0"},
    {"startColorGreen", "1.0"},
    {"startColorBlue", "1.0"},
    {"startColorAlpha", "1.0"},
    {"finishColorRed", "1.0"},
    {"finishColorGreen", "1.0"},
    {"finishColorBlue", "1.0"},
    {"finishColorAlpha", "0.0"},
    {"blendFuncSource", "770"},
    {"blendFuncDestination", "771"},
};

} // namespace

// Returns the first "texture" pair, with the quotes removed from its value.
std::string ParticleWriter::texturePath(const ParticleSpec& item)
{
    for (const auto& [key, value] : item.properties) {
        if (key == "texture") {
            return TextValue::unquoted(value);
        }
    }
    return "";
}

void ParticleWriter::write(const ParticleSpec& item, PackOutput& out, Diagnostics& diagnostics)
{
    PlistValue root = PlistValue::dict();
    for (const auto& entry : kDefaults) {
        root.set(entry[0], PlistValue::inferred(entry[1]));
    }
    for (const auto& [key, value] : item.properties) {
        // The pack path must not appear in the list under its source key; it is stored below as
        // "textureFileName".
        if (key != "texture") {
            root.set(key, PlistValue::inferred(value));
        }
    }
    const std::string texture = texturePath(item);
    if (!texture.empty()) {
        // Tests that the texture's folder begins with the list's folder. Folders keep their final
        // slash, so "fx2/" does not pass for "fx/". A list without a folder has an empty prefix,
        // which accepts any texture.
        if (PathText::folder(texture).rfind(PathText::folder(item.path), 0) != 0) {
            diagnostics.error(item.where, "a particle texture must sit in or below the plist's folder");
            return;
        }
        // For "fx/burst.plist" and "fx/tex/dot.png" the prefix "fx/" is cut off, leaving
        // "tex/dot.png".
        root.set("textureFileName", PlistValue::string(texture.substr(PathText::folder(item.path).size())));
    }
    out.add(item.path, root.document(), item.where, diagnostics);
}

} // namespace assetgen
