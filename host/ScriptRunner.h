#pragma once

#include <iosfwd>
#include <string>
#include <vector>

class HostSession;

// Runs script commands against a host session, one a line, in virtual time (design
// coordinates, y up): wait, tap, down, move, up, drag, tap-node, drag-node, back, background,
// foreground, online, ads, shot, tree, quit. Blank lines and lines starting with '#' are skipped.
class ScriptRunner {
public:
    // Design points a touch may lie from the origin, in x and in y; further is an error.
    static constexpr float kMaxCoordinate = 100000.0f;

    explicit ScriptRunner(HostSession& session) : session_(session) {}

    // Runs every line; stops at the first bad one with "line N: ..." in `error`.
    bool runAll(std::istream& in, std::string& error);
    // Reads lines until the end or quit and answers each with "ok" or "error: ...".
    void runInteractive(std::istream& in, std::ostream& out);
    // Carries out one line; false with `error` when it is not a valid command.
    bool execute(const std::string& line, std::string& error);
    bool quitRequested() const { return quit_; }

private:
    bool run(const std::vector<std::string>& words, std::string& error);
    bool touch(const std::vector<std::string>& words, std::string& error);
    bool drag(const std::vector<std::string>& words, std::string& error);
    bool nodeCommand(const std::vector<std::string>& words, std::string& error);

    HostSession& session_;
    bool quit_ = false;
};
