// The include rules between the parts of the tree: the platform includes no game header; game
// code includes only the platform's public headers, its own headers, the standard library and
// RapidJSON; and between the game's folders only the edges of one table: app and ads together
// are the shell, each of menus, puzzle, ride and paint stands on the shell alone (the home
// screen's use of the colouring studio's Lib is the one named exception), and AppDelegate, the
// composition root, may include every folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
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

// The game's folders under Classes/, each with the other folders whose headers it may include.
const std::map<std::string, std::set<std::string>>& allowedEdges()
{
    static const std::map<std::string, std::set<std::string>> edges = {
        // The shell: start-up, shared services, scene bases, ads and analytics.
        {"app", {"ads"}},
        {"ads", {"app"}},
        // The menus and the three modes stand on the shell only.
        {"menus", {"app", "ads"}},
        {"puzzle", {"app", "ads"}},
        {"ride", {"app", "ads"}},
        {"paint", {"app", "ads"}},
    };
    return edges;
}

// Single headers a folder may include beyond its edges: the home screen stores the visible size
// in the colouring studio's state (Lib) for the studio's layout.
const std::set<std::pair<std::string, std::string>>& allowedExceptions()
{
    static const std::set<std::pair<std::string, std::string>> exceptions = {{"menus", "paint/Lib.h"}};
    return exceptions;
}

// The composition root: it registers every scene, so it may include every folder.
const fs::path kCompositionRoot = fs::path("Classes") / "app" / "AppDelegate.cpp";

// The folder of `file` under Classes/, such as "ride".
std::string folderOf(const fs::path& file) { return fs::relative(file, kRoot / "Classes").begin()->string(); }

// Whether `include`, made by a file in `folder`, keeps to the table.
bool keepsToTheTable(const std::string& folder, const Include& include)
{
    const std::string top = topDirectory(include.target);
    if (top.empty() || top == folder || !isGameHeader(include.target)) return true;
    if (fs::relative(include.file, kRoot) == kCompositionRoot) return true;
    const auto edges = allowedEdges().find(folder);
    if (edges != allowedEdges().end() && edges->second.count(top) != 0) return true;
    return allowedExceptions().count({folder, include.target}) != 0;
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

TEST(IncludeLayering, EveryGameFolderHasARowOfAllowedEdges)
{
    for (const fs::directory_entry& entry : fs::directory_iterator(kRoot / "Classes")) {
        if (!entry.is_directory()) continue;
        const std::string folder = entry.path().filename().string();
        EXPECT_EQ(allowedEdges().count(folder), 1u) << "Classes/" << folder << " has no row of allowed edges";
    }
}

TEST(IncludeLayering, GameFoldersIncludeEachOtherOnlyAlongTheTable)
{
    const std::vector<Include> includes = includesUnder(kRoot / "Classes");
    ASSERT_FALSE(includes.empty());
    for (const Include& include : includes) {
        if (include.angled) continue;
        const std::string folder = folderOf(include.file);
        // A mode (puzzle/, ride/, paint/) includes no menus/ header.
        if (folder == "puzzle" || folder == "ride" || folder == "paint") {
            EXPECT_NE(topDirectory(include.target), "menus") << where(include);
        }
        EXPECT_TRUE(keepsToTheTable(folder, include)) << where(include) << ": not an edge of the table";
    }
}

TEST(IncludeLayering, TheExceptionsAndTheCompositionRootAreStillThere)
{
    // A named exception or root that no longer exists would let a later include through unseen.
    for (const auto& [folder, header] : allowedExceptions()) {
        EXPECT_TRUE(fs::is_directory(kRoot / "Classes" / folder)) << folder;
        EXPECT_TRUE(isGameHeader(header)) << header;
    }
    EXPECT_TRUE(fs::exists(kRoot / kCompositionRoot));
}
