// The host's script lines, run against one booted game: each input is a few lines of script.
// Lines that would write files where the input says (shot, tree), end the run (quit, back) or
// take long in virtual time (wait, drag, drag-node) are skipped; every other line must be carried
// out or refused with an error, and the session must stay up.
#include "HostOptions.h"
#include "HostSession.h"
#include "ScratchFolder.h"
#include "ScriptRunner.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

namespace {

HostSession& session()
{
    static const ScratchFolder data;
    static HostSession* booted = [] {
        HostOptions options;
        options.assetDir = WHEELIE_FUZZ_ASSETS;
        options.dataDir = data.path();
        options.outDir = data.path();
        options.script = "-";
        options.seeded = true;
        options.seed = 1;
        auto* session = new HostSession(options);
        std::string error;
        if (!session->boot(error)) {
            std::fprintf(stderr, "the host did not boot: %s\n", error.c_str());
            std::abort();
        }
        return session;
    }();
    return *booted;
}

bool isSkipped(const std::string& line)
{
    static const std::set<std::string> skipped = {"shot", "tree", "quit", "back", "wait", "drag", "drag-node"};
    std::istringstream words(line);
    std::string command;
    words >> command;
    return skipped.count(command) > 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    HostSession& host = session();
    ScriptRunner runner(host);
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    for (int count = 0; count < 16 && std::getline(lines, line); ++count) {
        if (isSkipped(line)) continue;
        std::string error;
        if (!runner.execute(line, error) && error.empty()) {
            std::fprintf(stderr, "a refused line gave no error: %s\n", line.c_str());
            std::abort();
        }
    }
    host.step(HostSession::kFrame);
    if (host.ended()) {
        std::fprintf(stderr, "the session ended\n");
        std::abort();
    }
    return 0;
}
