#pragma once

#include <cstdint>
#include <string>

// The desktop host's command line. Defaults: the asset pack next to the binary, a writable
// folder under the user's data folder, a 1334 x 750 frame, the language of the environment,
// online, ads that load and show, the system clock and random sources.
struct HostOptions {
    std::string assetDir;
    std::string dataDir;
    int frameWidth = 1334;
    int frameHeight = 750;
    std::string language;
    // Script file, "-" for standard input, empty for window mode.
    std::string script;
    std::string traceFile;
    // Folder for relative screenshot and tree files (empty: the current folder).
    std::string outDir;
    bool seeded = false;
    uint32_t seed = 0;
    bool help = false;

    // Parses argv; on failure returns false with `error` set.
    bool parse(int argc, char** argv, std::string& error);
    static std::string usage();
};
