/*
 * Carries out script commands by turning each line into calls on the host session or on the SDK
 * test scripts. A line is split into words, blank lines and comments are dropped, and run() picks
 * the command by its first word. Arguments are checked before the session is touched, so a line
 * refused for its arguments has no effect on the game. The two loops, one for a whole script and
 * one for line-by-line answers, share execute() and stop once a quit command was run or the
 * session has ended.
 */
#include "ScriptRunner.h"

#include "HostSession.h"
#include "NodeLocator.h"

#include "engine/Director.h"
#include "engine/Scene.h"
#include "sdk/testing/BridgeScript.h"
#include "sdk/testing/AdsScript.h"

#include <cmath>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <sstream>

namespace {

// Splits at whitespace with no quoting, so an argument such as a file name cannot contain a space.
std::vector<std::string> split(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

// The whole text must be one finite number: "12px" stops before its end, and "nan", "inf" or an
// overflowing "1e99" fails isfinite. Empty text is tested apart because strtof would give 0 with
// nothing left over. `value` is written even when the answer is false.
bool number(const std::string& text, float& value)
{
    char* end = nullptr;
    value = std::strtof(text.c_str(), &end);
    return !text.empty() && *end == '\0' && std::isfinite(value);
}

// A position in design points: finite and no further than kMaxCoordinate from the origin, so
// that every point between two of them is finite too.
bool coordinate(const std::string& text, float& value)
{
    return number(text, value) && std::fabs(value) <= ScriptRunner::kMaxCoordinate;
}

// Takes 0 to 9 only, the range of touch ids; `value` is left alone on failure, so the caller's
// default survives.
bool wholeNumber(const std::string& text, int& value)
{
    char* end = nullptr;
    long parsed = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || parsed < 0 || parsed > 9) return false;
    value = static_cast<int>(parsed);
    return true;
}

// Counts the arguments after the command word, so `words` must not be empty. With limits 2 and 3
// the message reads "down takes 2 to 3 arguments", with 1 and 1 "wait takes 1 argument".
bool arity(const std::vector<std::string>& words, size_t min, size_t max, std::string& error)
{
    size_t args = words.size() - 1;
    if (args >= min && args <= max) return true;
    error = words[0] + " takes " + std::to_string(min) + (min == max ? "" : " to " + std::to_string(max)) +
            " argument" + (max == 1 ? "" : "s");
    return false;
}

// A blank line (whitespace of any kind only) or a comment.
bool skipped(const std::vector<std::string>& words) { return words.empty() || words[0][0] == '#'; }

// The allowed coordinates, as error messages name them.
std::string range()
{
    std::string limit = std::to_string(static_cast<long>(ScriptRunner::kMaxCoordinate));
    return "-" + limit + " to " + limit;
}

// Asked for again at each lookup, since a command may have changed the scene.
engine::Node* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

} // namespace

// Stops at the first line that fails. Blank lines and comments count too, so the number in the
// message is the line's place in the file. Quitting or the session ending early is a success.
bool ScriptRunner::runAll(std::istream& in, std::string& error)
{
    std::string line;
    // The stop conditions come before getline, so no further line is taken from the input after a
    // quit.
    for (int number = 1; !quit_ && !session_.ended() && std::getline(in, line); ++number) {
        std::string lineError;
        if (execute(line, lineError)) continue;
        error = "line " + std::to_string(number) + ": " + lineError;
        return false;
    }
    return true;
}

// Unlike runAll(), an error is reported and the loop goes on.
void ScriptRunner::runInteractive(std::istream& in, std::ostream& out)
{
    std::string line;
    while (!quit_ && !session_.ended() && std::getline(in, line)) {
        // Skipped lines get no answer, so a program driving the host must not wait for one after a
        // blank line or a comment.
        if (skipped(split(line))) continue;
        std::string error;
        // Each answer ends with std::endl, whose flush lets a reader at the other end of a pipe
        // see it before sending the next command.
        if (execute(line, error))
            out << "ok" << std::endl;
        else
            out << "error: " << error << std::endl;
    }
}

bool ScriptRunner::execute(const std::string& line, std::string& error)
{
    std::vector<std::string> words = split(line);
    if (skipped(words)) return true;
    return run(words, error);
}

// Needs at least one word; execute() ensures this by dropping blank lines first.
bool ScriptRunner::run(const std::vector<std::string>& words, std::string& error)
{
    const std::string& command = words[0];
    if (command == "wait") {
        float seconds = 0;
        if (!arity(words, 1, 1, error)) return false;
        if (!number(words[1], seconds) || seconds < 0 || seconds > 36000) {
            error = "wait needs seconds between 0 and 36000";
            return false;
        }
        session_.wait(seconds);
        return true;
    }
    if (command == "tap" || command == "down" || command == "move" || command == "up") return touch(words, error);
    if (command == "drag") return drag(words, error);
    if (command == "tap-node" || command == "drag-node") return nodeCommand(words, error);
    if (command == "back" || command == "background" || command == "foreground" || command == "quit") {
        if (!arity(words, 0, 0, error)) return false;
        if (command == "back") session_.back();
        if (command == "background") session_.background();
        if (command == "foreground") session_.foreground();
        // Only sets a flag: the loop that called execute() sees it before its next read, so an
        // interactive quit is still answered with "ok".
        if (command == "quit") quit_ = true;
        return true;
    }
    if (command == "online") {
        if (!arity(words, 1, 1, error)) return false;
        if (words[1] != "on" && words[1] != "off") {
            error = "online takes on or off";
            return false;
        }
        sdk::testing::BridgeScript::setConnected(words[1] == "on");
        return true;
    }
    if (command == "ads") {
        using Outcome = sdk::testing::AdsScript::LoadOutcome;
        if (!arity(words, 1, 1, error)) return false;
        const std::string& what = words[1];
        if (what != "fill" && what != "fail" && what != "none") {
            error = "ads takes fill, fail or none";
            return false;
        }
        // The last branch can only mean "none", because other words were refused above.
        sdk::testing::AdsScript::setLoadOutcome(what == "fill"   ? Outcome::FILL
                                                : what == "fail" ? Outcome::FAIL
                                                                 : Outcome::NONE);
        return true;
    }
    if (command == "shot" || command == "tree") {
        if (!arity(words, 1, 1, error)) return false;
        return command == "shot" ? session_.screenshot(words[1], error) : session_.writeTree(words[1], error);
    }
    error = "unknown command " + command;
    return false;
}

bool ScriptRunner::touch(const std::vector<std::string>& words, std::string& error)
{
    const std::string& command = words[0];
    // A tap takes exactly X and Y and uses touch 0; the other three accept an optional id as a
    // third argument.
    if (!arity(words, 2, command == "tap" ? 2 : 3, error)) return false;
    float x = 0, y = 0;
    int id = 0;
    if (!number(words[1], x) || !number(words[2], y)) {
        error = command + " needs X Y numbers";
        return false;
    }
    // Tested after number() so that text that is no number and a number out of range get different
    // messages.
    if (!coordinate(words[1], x) || !coordinate(words[2], y)) {
        error = command + " takes X Y within " + range();
        return false;
    }
    if (words.size() == 4 && !wholeNumber(words[3], id)) {
        error = command + " takes a touch id 0 to 9";
        return false;
    }
    engine::Vec2 point(x, y);
    // Both calls come without a frame between them, so the touch begins and ends at the same
    // virtual time.
    if (command == "tap") {
        session_.touchDown(point, 0);
        session_.touchUp(point, 0);
    } else if (command == "down") {
        session_.touchDown(point, id);
    } else if (command == "move") {
        session_.touchMove(point, id);
    } else {
        session_.touchUp(point, id);
    }
    return true;
}

bool ScriptRunner::drag(const std::vector<std::string>& words, std::string& error)
{
    if (!arity(words, 4, 5, error)) return false;
    // The fifth value is the duration, 0.3 s unless given. It is checked as a number but not as a
    // coordinate, hence the i <= 4 below.
    float values[5] = {0, 0, 0, 0, 0.3f};
    for (size_t i = 1; i < words.size(); ++i) {
        if (!number(words[i], values[i - 1])) {
            error = "drag needs X0 Y0 X1 Y1 [SECONDS] numbers";
            return false;
        }
        if (i <= 4 && !coordinate(words[i], values[i - 1])) {
            error = "drag takes X0 Y0 X1 Y1 within " + range();
            return false;
        }
    }
    if (values[4] < 0 || values[4] > 60) {
        error = "drag takes 0 to 60 seconds";
        return false;
    }
    engine::Vec2 from(values[0], values[1]);
    engine::Vec2 to(values[2], values[3]);
    // Rounds to whole frames: 0.3 s at 0.02 s each gives 15, and the upper limit of 60 s gives
    // 3000. At least one frame is kept, so a drag of 0 seconds still moves and the division below
    // never has a zero divisor.
    int frames = std::max(1, static_cast<int>(std::lround(values[4] / HostSession::kFrame)));
    session_.touchDown(from, 0);
    for (int i = 1; i <= frames; ++i) {
        // The frame runs before the move, so the game steps once between touches. With 15 frames
        // the moves cover 1/15, 2/15 and so on up to 15/15, which is the end point where the touch
        // is then lifted.
        session_.step(HostSession::kFrame);
        session_.touchMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)), 0);
    }
    session_.touchUp(to, 0);
    return true;
}

bool ScriptRunner::nodeCommand(const std::vector<std::string>& words, std::string& error)
{
    bool isDrag = words[0] == "drag-node";
    if (!arity(words, isDrag ? 2 : 1, isDrag ? 3 : 1, error)) return false;
    engine::Node* from = NodeLocator::find(runningScene(), words[1], error);
    if (!from) return false;
    // Half the content size is the middle in the node's own space; the conversion gives the point
    // in world space that a touch needs.
    auto centre = [](engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    };
    engine::Vec2 start = centre(from);
    if (!isDrag) {
        session_.touchDown(start, 0);
        session_.touchUp(start, 0);
        return true;
    }
    // The target is looked up before the touch goes down, so a missing one leaves no drag half
    // done.
    engine::Node* to = NodeLocator::find(runningScene(), words[2], error);
    if (!to) return false;
    engine::Vec2 end = centre(to);
    // Goes through drag() as text so that the same limits, default duration and frame steps apply;
    // its error messages therefore say "drag".
    std::vector<std::string> dragWords = {"drag", std::to_string(start.x), std::to_string(start.y),
                                          std::to_string(end.x), std::to_string(end.y)};
    if (words.size() == 4) dragWords.push_back(words[3]);
    return drag(dragWords, error);
}
