/*
 * Parses the options, boots a session and drives it from a script or a window. The exit status is
 * 0 on success or help, 1 when booting, the script or the window fails, and 2 for bad options, an
 * unreadable script or no way to run.
 */
#include "HostOptions.h"
#include "HostSession.h"
#include "ScriptRunner.h"
#include "WindowRunner.h"

#include <ext/stdio_filebuf.h>
#include <fstream>
#include <iostream>
#include <unistd.h>

namespace {

// Answers of `--script -` go to the real standard output; anything else that writes there (a
// library's stray output) is sent to standard error so the answers stay one a line.
int runInteractive(HostSession& session)
{
    // The real output must be duplicated before dup2 points its descriptor at standard error; the
    // other order would lose it.
    int answers = dup(STDOUT_FILENO);
    if (answers < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
        std::cerr << "wheelie: cannot set up standard output\n";
        return 2;
    }
    __gnu_cxx::stdio_filebuf<char> buffer(answers, std::ios::out);
    std::ostream out(&buffer);
    ScriptRunner(session).runInteractive(std::cin, out);
    session.background();
    return 0;
}

int runScript(HostSession& session, const std::string& script)
{
    if (script == "-") return runInteractive(session);
    ScriptRunner runner(session);
    std::ifstream in(script);
    if (!in) {
        std::cerr << "wheelie: cannot read the script " << script << "\n";
        return 2;
    }
    std::string error;
    bool ok = runner.runAll(in, error);
    // Sent whether or not the script succeeded, so a failed run also ends in the background state.
    session.background();
    if (ok) return 0;
    std::cerr << "wheelie: " << script << ": " << error << "\n";
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    HostOptions options;
    std::string error;
    if (!options.parse(argc, argv, error)) {
        std::cerr << "wheelie: " << error << "\n" << HostOptions::usage();
        return 2;
    }
    if (options.help) {
        std::cout << HostOptions::usage();
        return 0;
    }
    // Checked before the session exists, so nothing is booted when there is no way to drive it.
    if (options.script.empty() && !WindowRunner::available()) {
        std::cerr << "wheelie: no display and no --script; nothing to show\n" << HostOptions::usage();
        return 2;
    }
    HostSession session(options);
    if (!session.boot(error)) {
        std::cerr << "wheelie: " << error << "\n";
        return 1;
    }
    if (!options.script.empty()) return runScript(session, options.script);
    if (!WindowRunner::run(session, options.frameWidth, options.frameHeight, error)) {
        std::cerr << "wheelie: " << error << "\n";
        return 1;
    }
    return 0;
}
