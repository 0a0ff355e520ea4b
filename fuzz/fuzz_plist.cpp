// Property lists as the server and the asset pack send them: read as a map through FileUtils
// and as a vector, then a map that was read is written back and must read again.
#include "PlistReader.h"
#include "PlistWriter.h"
#include "engine/FileUtils.h"
#include "engine/Value.h"
#include "engine/ValueMap.h"

#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    engine::ValueMap map = engine::FileUtils::getInstance()->getValueMapFromData(text, size);
    engine::ValueVector vector;
    engine::PlistReader::readVector(text, size, vector);
    if (map.empty()) return 0;

    std::string written = engine::PlistWriter::write(map);
    engine::ValueMap again;
    if (!engine::PlistReader::readMap(written.data(), written.size(), again)) {
        std::fprintf(stderr, "a property list written from a read map does not read back:\n%s\n", written.c_str());
        std::abort();
    }
    return 0;
}
