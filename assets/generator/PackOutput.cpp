/*
 * Collects generated files in memory under checked relative paths, then brings a folder on disk
 * into line with them. The list left by the previous run tells which old files to delete, so files
 * that no run listed are left alone.
 */
#include "PackOutput.h"

#include "Diagnostics.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace assetgen {

namespace {

// Relative, no empty, "." or ".." parts, no backslashes.
bool safePath(const std::string& path)
{
    // The test for a final "/" is needed because getline yields no empty last part for "a/"; an
    // inner "a//b" is caught by the loop.
    if (path.empty() || path.front() == '/' || path.back() == '/' || path.find('\\') != std::string::npos) {
        return false;
    }
    std::istringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/')) {
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
    }
    return true;
}

std::vector<uint8_t> readAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool writeAll(const fs::path& file, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::set<std::string> previousFiles(const fs::path& list)
{
    std::set<std::string> names;
    std::ifstream in(list);
    std::string line;
    while (std::getline(in, line)) {
        // These names lead to deletions, so each line must pass the same path rule as new output.
        // A missing list simply gives an empty set.
        if (safePath(line)) {
            names.insert(line);
        }
    }
    return names;
}

} // namespace

bool PackOutput::add(const std::string& path, std::vector<uint8_t> bytes, const std::string& where,
                     Diagnostics& diagnostics)
{
    // The list's own name is reserved, since write would replace such a file with the list.
    if (!safePath(path) || path == kListFile) {
        diagnostics.error(where, "unsafe output path '" + path + "'");
        return false;
    }
    // The first file under a path is kept; a second one is reported even if its bytes are equal.
    if (files_.count(path)) {
        diagnostics.error(where, "'" + path + "' is produced twice");
        return false;
    }
    files_.emplace(path, std::move(bytes));
    return true;
}

bool PackOutput::add(const std::string& path, const std::string& text, const std::string& where,
                     Diagnostics& diagnostics)
{
    return add(path, std::vector<uint8_t>(text.begin(), text.end()), where, diagnostics);
}

const std::vector<uint8_t>* PackOutput::bytes(const std::string& path) const
{
    const auto found = files_.find(path);
    return found == files_.end() ? nullptr : &found->second;
}

bool PackOutput::write(const std::string& folder, Diagnostics& diagnostics) const
{
    const fs::path root(folder);
    std::error_code error;
    bool ok = true;
    std::string list;
    for (const auto& [path, bytes] : files_) {
        // Unchanged files are listed too; otherwise the next run would not know them as generated
        // and could not remove them later. Map order keeps the list sorted.
        list += path + "\n";
        const fs::path file = root / path;
        fs::create_directories(file.parent_path(), error);
        // Skipping equal files keeps their modification times.
        if (fs::exists(file, error) && readAll(file) == bytes) {
            continue;
        }
        if (!writeAll(file, bytes)) {
            diagnostics.error(file.string(), "cannot write");
            ok = false;
        }
    }
    // The old list has to be read before the last line overwrites it.
    for (const std::string& old : previousFiles(root / kListFile)) {
        if (!files_.count(old)) {
            fs::remove(root / old, error);
        }
    }
    // The list is written before `ok` is considered, so it is refreshed even when a file above
    // failed.
    return writeAll(root / kListFile, std::vector<uint8_t>(list.begin(), list.end())) && ok;
}

} // namespace assetgen
