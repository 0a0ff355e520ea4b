#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace assetgen {

class Diagnostics;

// The generated pack in memory: relative path -> file bytes. Written out in one go; files whose
// bytes are unchanged are not rewritten, and files a previous run wrote but this one did not
// are removed (the list of written files is kept in kListFile).
class PackOutput {
public:
    // Name of the list of generated files in the output folder; written last, so it also
    // stamps a finished run.
    static constexpr const char* kListFile = ".asset_gen_files";

    // False (and an error) when `path` is unsafe or already produced.
    bool add(const std::string& path, std::vector<uint8_t> bytes, const std::string& where, Diagnostics& diagnostics);
    bool add(const std::string& path, const std::string& text, const std::string& where, Diagnostics& diagnostics);
    bool has(const std::string& path) const { return files_.count(path) > 0; }
    const std::vector<uint8_t>* bytes(const std::string& path) const;
    const std::map<std::string, std::vector<uint8_t>>& files() const { return files_; }

    // Writes everything under `folder`; false (after errors) when a file cannot be written.
    bool write(const std::string& folder, Diagnostics& diagnostics) const;

private:
    std::map<std::string, std::vector<uint8_t>> files_;
};

} // namespace assetgen
