/*
 * Turns the command line into the fields of HostOptions and holds the help text. Options are read
 * left to right as a name and its value, so a repeated option keeps its last value. Size and seed
 * go through helpers that write their outputs only once the whole text is accepted. The first bad
 * argument ends parsing with a message, and fields set before it keep their new values.
 */
#include "HostOptions.h"

#include <cstdlib>
#include <sstream>

namespace {

// The first number must end exactly at the first "x" and the second at the end of the text:
// "800x600" is taken, "800 x600" and "800x600x2" are not. In "800x" the missing height reads as 0
// and fails the lower limit.
bool parseSize(const std::string& text, int& width, int& height)
{
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    char* end = nullptr;
    long w = std::strtol(text.c_str(), &end, 10);
    if (end != text.c_str() + x) return false;
    long h = std::strtol(text.c_str() + x + 1, &end, 10);
    if (*end != '\0' || w < 16 || h < 16 || w > 8192 || h > 8192) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool parseSeed(const std::string& text, uint32_t& seed)
{
    char* end = nullptr;
    unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    // Empty text needs its own test, since there *end is already the terminator. The wide type
    // lets 4294967296 be refused before the cast would turn it into 0.
    if (text.empty() || *end != '\0' || value > 0xffffffffull) return false;
    seed = static_cast<uint32_t>(value);
    return true;
}

} // namespace

bool HostOptions::parse(int argc, char** argv, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            // Parsing goes on, so a bad option after the help flag still fails the call.
            help = true;
            continue;
        }
        // Past this point an option needs a value; the list of names only chooses between the two
        // messages.
        if (i + 1 >= argc) {
            error = arg == "--script" || arg == "--trace" || arg == "--assets" || arg == "--data" || arg == "--size" ||
                            arg == "--lang" || arg == "--seed" || arg == "--out"
                        ? "missing value for " + arg
                        : "unknown option " + arg;
            return false;
        }
        // The next argument is taken as it is, even when it starts with dashes.
        std::string value = argv[++i];
        if (arg == "--script") {
            script = value;
        } else if (arg == "--trace") {
            traceFile = value;
        } else if (arg == "--assets") {
            assetDir = value;
        } else if (arg == "--data") {
            dataDir = value;
        } else if (arg == "--out") {
            outDir = value;
        } else if (arg == "--lang") {
            language = value;
        } else if (arg == "--size") {
            if (!parseSize(value, frameWidth, frameHeight)) {
                error = "bad --size " + value + " (want WxH, 16..8192)";
                return false;
            }
        } else if (arg == "--seed") {
            if (!parseSeed(value, seed)) {
                error = "bad --seed " + value + " (want 0..4294967295)";
                return false;
            }
            seeded = true;
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    return true;
}

std::string HostOptions::usage()
{
    std::ostringstream out;
    out << "usage: wheelie [options]\n"
           "  --script FILE   run the commands of FILE headless (\"-\": standard input, answered line by line)\n"
           "  --trace FILE    write a JSON line for every scene, sound, request, setting and log line\n"
           "  --out DIR       folder for relative screenshot and tree files\n"
           "  --assets DIR    asset folder (default: the pack next to the binary)\n"
           "  --data DIR      writable folder (default: the user's data folder; empty = fresh install)\n"
           "  --size WxH      frame size in pixels (default 1334x750)\n"
           "  --lang CODE     device language (default: from the environment)\n"
           "  --seed N        fix the clock's start and every random seed\n"
           "Without --script the game runs in a window when a display is present.\n";
    return out.str();
}
