/*
 * Cuts paths at the last slash and file names at the last dot, by text alone and without touching
 * the disk.
 */
#include "PathText.h"

#include <algorithm>
#include <cctype>

namespace assetgen {

std::string PathText::fileName(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string PathText::folder(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string PathText::stem(const std::string& path)
{
    const std::string name = fileName(path);
    // Without a dot the search gives npos and the whole name is kept; ".cfg" gives an empty stem.
    return name.substr(0, name.find_last_of('.'));
}

std::string PathText::extension(const std::string& path)
{
    // Searching the file name alone keeps a dot in a folder, as in "v1.2/readme", from counting.
    const std::string name = fileName(path);
    const size_t dot = name.find_last_of('.');
    if (dot == std::string::npos) {
        return "";
    }
    std::string ext = name.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

} // namespace assetgen
