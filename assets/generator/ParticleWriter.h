#pragma once

#include <string>

namespace assetgen {

class Diagnostics;
class PackOutput;
struct ParticleSpec;

// Writes a particle property list: a complete set of emitter properties (defaults for a small
// gravity burst) overlaid with the source's properties. The source's "texture=" is a pack path
// and is stored as "textureFileName" relative to the property list's folder.
class ParticleWriter {
public:
    static void write(const ParticleSpec& item, PackOutput& out, Diagnostics& diagnostics);
    // The pack path named by "texture=", or "" when there is none.
    static std::string texturePath(const ParticleSpec& item);
};

} // namespace assetgen
