/*
 * Gives fuzz input a uniquely named temporary folder to live in as files; the constructor fixes
 * the path that writing, clearing and the final removal all build on.
 */
#include "ScratchFolder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder()
{
    std::string pattern = (fs::temp_directory_path() / "wheelie-fuzz-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs a writable, NUL-terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) {
        std::perror("wheelie fuzz: cannot create a scratch folder");
        std::abort();
    }
    path_ = std::string(name.data()) + "/";
}

ScratchFolder::~ScratchFolder()
{
    // With an error_code a failed removal is not thrown out of the destructor, which would
    // terminate the program.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string ScratchFolder::write(const std::string& name, const uint8_t* data, size_t size) const
{
    std::string full = path_ + name;
    std::error_code ignored;
    fs::create_directories(fs::path(full).parent_path(), ignored);
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return full;
}

void ScratchFolder::clear() const
{
    // If the folder cannot be opened, the iterator equals end and the loop does nothing.
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::directory_iterator(path_, ignored))
        fs::remove_all(entry.path(), ignored);
}
