// The host's command line: each input is split at NUL bytes into arguments and parsed. A parse
// that succeeds gives a frame of a sane size.
#include "HostOptions.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> words = {"wheelie"};
    std::string word;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\0') {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    words.push_back(word);
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& each : words) argv.push_back(each.data());
    argv.push_back(nullptr);

    HostOptions options;
    std::string error;
    if (options.parse(static_cast<int>(words.size()), argv.data(), error) &&
        (options.frameWidth <= 0 || options.frameHeight <= 0)) {
        std::fprintf(stderr, "parsed a frame of %d x %d\n", options.frameWidth, options.frameHeight);
        std::abort();
    }
    return 0;
}
