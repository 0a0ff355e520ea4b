/*
 * Creates a uniquely named folder under the system's temporary directory, fills it on request and
 * removes it at the end.
 */
#include "TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace harness {

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "wheelie-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the string holds the real name afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern + "/";
}

TempDir::~TempDir()
{
    const char* keep = std::getenv("WHEELIE_KEEP_TMP");
    if (keep && std::string(keep) == "1") return;
    // Passing an error code keeps remove_all from throwing a filesystem error out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void TempDir::write(const std::string& relative, const std::string& contents) const
{
    std::filesystem::path full = std::filesystem::path(path_) / relative;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary);
    out << contents;
}

} // namespace harness
