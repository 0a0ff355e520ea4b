// The include rules between the parts of the tree: the platform includes no game header; game
// code includes only the platform's public headers, its own headers, the standard library and
// RapidJSON; a mode (puzzle/, ride/, paint/) includes no menus/ header.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path();

// One #include line of a source file.
struct Include {
    fs::path file;
    std::string target;
    bool angled;
};

std::vector<Include> includesUnder(const fs::path& dir)
{
    static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::string line;
        std::smatch match;
        while (std::getline(in, line))
            if (std::regex_search(line, match, kInclude)) found.push_back({entry.path(), match[2], match[1] == "<"});
    }
    return found;
}

const std::set<std::string>& standardHeaders()
{
    static const std::set<std::string> headers = {
        "algorithm", "any", "array", "atomic", "bitset", "cassert", "cctype", "cerrno", "cfloat", "chrono", "cinttypes",
        "climits", "clocale", "cmath", "condition_variable", "csetjmp", "csignal", "cstdarg", "cstddef", "cstdint",
        "cstdio", "cstdlib", "cstring", "ctime", "cwchar", "cwctype", "deque", "exception", "filesystem",
        "forward_list", "fstream", "functional", "future", "initializer_list", "iomanip", "ios", "iosfwd", "iostream",
        "istream", "iterator", "limits", "list", "locale", "map", "memory", "mutex", "new", "numeric", "optional",
        "ostream", "queue", "random", "ratio", "regex", "set", "shared_mutex", "sstream", "stack", "stdexcept",
        "streambuf", "string", "string_view", "system_error", "thread", "tuple", "type_traits", "typeindex", "typeinfo",
        "unordered_map", "unordered_set", "utility", "valarray", "variant", "vector",
        // The compiler's own SIMD intrinsics, used behind
        // their feature macro.
        "emmintrin.h"};
    return headers;
}

// The first directory of a quoted include, such as "app" in "app/AudioManager.h".
std::string topDirectory(const std::string& target)
{
    const size_t slash = target.find('/');
    return slash == std::string::npos ? std::string() : target.substr(0, slash);
}

bool isGameHeader(const std::string& target) { return fs::exists(kRoot / "Classes" / target); }

std::string where(const Include& include)
{
    return fs::relative(include.file, kRoot).string() + " includes " + include.target;
}

} // namespace

TEST(IncludeLayering, PlatformIncludesNoGameHeader)
{
    const std::vector<Include> includes = includesUnder(kRoot / "platform");
    ASSERT_FALSE(includes.empty());
    for (const Include& include : includes) {
        if (include.angled) continue;
        const std::string top = topDirectory(include.target);
        const bool gameDirectory = fs::is_directory(kRoot / "Classes" / top) && !top.empty();
        EXPECT_FALSE(gameDirectory && isGameHeader(include.target)) << where(include);
    }
}

TEST(IncludeLayering, GameIncludesOnlyPublicPlatformHeadersItsOwnTheStandardLibraryAndRapidJson)
{
    const std::vector<Include> includes = includesUnder(kRoot / "Classes");
    ASSERT_FALSE(includes.empty());
    for (const Include& include : includes) {
        if (include.angled) {
            const bool rapidJson = topDirectory(include.target) == "rapidjson";
            EXPECT_TRUE(rapidJson || standardHeaders().count(include.target) != 0) << where(include);
            continue;
        }
        // No climbing out of a folder ("..") into private sources.
        EXPECT_EQ(include.target.find(".."), std::string::npos) << where(include);
        const bool platformPublic = fs::exists(kRoot / "platform" / "include" / include.target);
        EXPECT_TRUE(isGameHeader(include.target) || platformPublic) << where(include);
    }
}

TEST(IncludeLayering, ModesIncludeNoMenuHeader)
{
    for (const char* mode : {"puzzle", "ride", "paint"}) {
        if (!fs::exists(kRoot / "Classes" / mode)) continue;
        for (const Include& include : includesUnder(kRoot / "Classes" / mode))
            EXPECT_NE(topDirectory(include.target), "menus") << where(include);
    }
}
