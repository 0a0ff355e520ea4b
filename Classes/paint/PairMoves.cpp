/*
 * Deletes and renumbers the gallery's picture and icon files so that a change cut off part-way can
 * be resumed. A scan of the writable folder gives the starting state, from which a plan is built
 * as an ordered list of steps, each removing one file or renaming it to a lower index. Running the
 * plan writes all of it to a journal before the first step and removes the journal after the last.
 * A journal found later is replayed in memory until the simulated state equals the real files,
 * which shows how many steps had run. Steps are computed from the scan, so the files must not
 * change between scanning and running.
 */
#include "paint/PairMoves.h"

#include "paint/DataManager.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace {

constexpr size_t kIndices = DataManager::kMaxPictures;
constexpr const char* kJournalName = "galleryJournal.txt";

// The index in `name` = prefix + decimal index (as "%i" writes it) + ".json"; -1 otherwise.
int indexIn(const std::string& name, const std::string& prefix)
{
    static const std::string suffix = ".json";
    // The <= leaves at least one character between prefix and suffix, so std::stoi below never
    // gets an empty string.
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return -1;
    }
    std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // Two digits at most keep std::stoi in range, and refusing a leading zero ("07") gives each
    // index a single valid name. It also keeps the prefixes apart: "imageDataIcon3.json" tried
    // with "imageData" leaves "Icon3", which is refused.
    if (digits.size() > 2 || (digits.size() > 1 && digits[0] == '0') ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return -1;
    int index = std::stoi(digits);
    return index < static_cast<int>(kIndices) ? index : -1;
}

// Marks `name` in whichever list of `files` its prefix names.
void note(PairMoves::Files& files, const std::string& name)
{
    const std::pair<const char*, std::vector<bool> PairMoves::Files::*> kinds[] = {
        {"imageData", &PairMoves::Files::pictures},
        {"imageDataIcon", &PairMoves::Files::icons},
        {"imageDataNext", &PairMoves::Files::stagedPictures},
        {"imageDataIconNext", &PairMoves::Files::stagedIcons},
    };
    for (const auto& [prefix, list] : kinds) {
        int index = indexIn(name, prefix);
        if (index >= 0) (files.*list)[size_t(index)] = true;
    }
}

std::string pathOf(bool picture, int index)
{
    return picture ? DataManager::picturePath(index) : DataManager::iconPath(index);
}

const char* kindName(bool picture) { return picture ? "picture" : "icon"; }

// "0 3 4": the indices set in `list`.
std::string indicesOf(const std::vector<bool>& list)
{
    // Each index brings its own leading space, so the text can directly follow a word in the
    // journal, and an empty list adds nothing.
    std::string text;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]) text += " " + std::to_string(i);
    return text;
}

bool validIndex(int index) { return index >= 0 && index < static_cast<int>(kIndices); }

} // namespace

PairMoves::Files::Files()
    : pictures(kIndices, false), icons(kIndices, false), stagedPictures(kIndices, false), stagedIcons(kIndices, false)
{
}

int PairMoves::Files::cells() const
{
    int cells = 0;
    for (int i = 0; i < static_cast<int>(kIndices); ++i) cells += holds(i) ? 1 : 0;
    return cells;
}

// True when the held indices are exactly 0..n-1. With cells 0, 1 and 3 the count is 3 and index 2
// is not held, so the result is false.
bool PairMoves::Files::dense() const
{
    int cells = this->cells();
    for (int i = 0; i < cells; ++i)
        if (!holds(i)) return false;
    return true;
}

bool PairMoves::Files::staged() const
{
    auto set = [](bool taken) { return taken; };
    return std::any_of(stagedPictures.begin(), stagedPictures.end(), set) ||
           std::any_of(stagedIcons.begin(), stagedIcons.end(), set);
}

// Leaves out the staged files and the journal flag: unfinished compares a state simulated from the
// journal's text with a real scan, in which the journal itself is present.
bool PairMoves::Files::operator==(const Files& other) const
{
    return pictures == other.pictures && icons == other.icons;
}

PairMoves::Files PairMoves::scan()
{
    Files files;
    std::error_code error;
    std::string folder = engine::FileUtils::getInstance()->getWritablePath();
    for (auto entry = fs::directory_iterator(folder, error); !error && entry != fs::directory_iterator();
         entry.increment(error)) {
        // An error on one entry does not end the scan, because the increment that follows sets the
        // error code anew.
        if (!entry->is_regular_file(error)) continue;
        std::string name = entry->path().filename().string();
        files.journal = files.journal || name == kJournalName;
        note(files, name);
    }
    return files;
}

// Entry i is i for a held index and -1 for a gap, ending at the last held one: cells 0 and 2 give
// {0, -1, 2}.
std::vector<int> PairMoves::identity(const Files& files)
{
    std::vector<int> layout;
    for (int i = 0; i < static_cast<int>(kIndices); ++i) {
        if (!files.holds(i)) continue;
        layout.resize(size_t(i), -1);
        layout.push_back(i);
    }
    return layout;
}

// Chains two layouts, the second made on the result of the first: {0, 2, 3} followed by {1, 2}
// gives {2, 3}. A gap or an index beyond the first layout becomes -1.
std::vector<int> PairMoves::compose(const std::vector<int>& first, const std::vector<int>& second)
{
    std::vector<int> layout;
    for (int before : second) {
        bool known = before >= 0 && before < static_cast<int>(first.size());
        layout.push_back(known ? first[size_t(before)] : -1);
    }
    return layout;
}

// The index must be in range; it is not checked here. Ascending order matters: the removal frees
// the index, then each move frees the place the next one needs. Gaps further up are kept, only
// shifted: deleting 1 from cells 0, 1 and 3 leaves 0 and 2. A cell's picture step comes directly
// before its icon step, which undoSplit relies on.
PairMoves PairMoves::deleting(const Files& files, int index)
{
    PairMoves plan(files);
    if (files.pictures[size_t(index)]) plan.add(true, true, index, index);
    if (files.icons[size_t(index)]) plan.add(true, false, index, index);
    for (int later = index + 1; later < static_cast<int>(kIndices); ++later) {
        if (files.pictures[size_t(later)]) plan.add(false, true, later, later - 1);
        if (files.icons[size_t(later)]) plan.add(false, false, later, later - 1);
    }
    return plan;
}

// Keeps the order of the cells: 0, 2 and 5 become 0, 1 and 2 by moving 2 to 1, then 5 to 2.
PairMoves PairMoves::closingGaps(const Files& files)
{
    PairMoves plan(files);
    int target = 0;
    for (int i = 0; i < static_cast<int>(kIndices); ++i) {
        if (!files.holds(i)) continue;
        // Every cell below i already went to an index below target, and no other file goes to
        // target, so both of its places are free.
        if (i != target) {
            if (files.pictures[size_t(i)]) plan.add(false, true, i, target);
            if (files.icons[size_t(i)]) plan.add(false, false, i, target);
        }
        ++target;
    }
    return plan;
}

PairMoves PairMoves::unfinished(const Files& files)
{
    PairMoves plan(files);
    if (!files.journal) return plan;
    engine::FileUtils* utilities = engine::FileUtils::getInstance();
    std::string path = journalPath();
    if (parse(utilities->getStringFromFile(path), plan)) {
        Files state = plan.start_;
        // The bound is inclusive so that a plan whose steps all ran, but whose journal is still
        // there, matches too; run then only has the journal to remove. At most one state can
        // match, since each step removes a file or lowers its index and no state comes back.
        for (size_t ran = 0; ran <= plan.steps_.size(); ++ran) {
            if (state == files) {
                engine::log("gallery: finishing the change stopped after %zu of its %zu steps", ran,
                            plan.steps_.size());
                // What is left, from the files as they are now (the journal keeps the whole plan).
                plan.start_ = files;
                plan.steps_.erase(plan.steps_.begin(), plan.steps_.begin() + static_cast<long>(ran));
                // Keeps run from overwriting the journal, whose start state belongs to the whole
                // plan and not to the remaining steps.
                plan.recorded_ = true;
                return plan;
            }
            if (ran < plan.steps_.size()) take(state, plan.steps_[ran]);
        }
    }
    engine::log("gallery: the unfinished change does not match the files and is dropped");
    utilities->removeFile(path);
    return PairMoves(files);
}

// After a failure the position and the journal are kept, so another call goes on from the refused
// step, or from the picture's move if undoSplit took it back. False can also mean that every step
// ran and just the journal could not be removed.
bool PairMoves::run()
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!recorded_ && !empty()) {
        if (!files->writeStringToFile(journalText(), journalPath())) {
            engine::log("gallery: the change could not be recorded; nothing was moved");
            return false;
        }
        recorded_ = true;
    }
    for (; done_ < steps_.size(); ++done_) {
        if (apply(steps_[done_])) continue;
        const Step& step = steps_[done_];
        engine::log("gallery: pair %d could not be %s", step.from, step.remove ? "removed" : "renumbered");
        undoSplit();
        return false;
    }
    if (recorded_ && !files->removeFile(journalPath())) {
        engine::log("gallery: the finished change stays recorded");
        return false;
    }
    recorded_ = false;
    return true;
}

bool PairMoves::apply(const Step& step) const
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (step.remove) return files->removeFile(pathOf(step.picture, step.from));
    return files->renameFile(pathOf(step.picture, step.from), pathOf(step.picture, step.to));
}

// Handles a picture that moved while its icon was refused: with picture 3 now at 2 and icon 3
// still at 3, layout would report origin 3 for both cells. If the rename back fails, the position
// stays at the icon's step.
void PairMoves::undoSplit()
{
    if (done_ == 0) return;
    const Step& refused = steps_[done_];
    const Step& last = steps_[done_ - 1];
    bool split = !refused.remove && !refused.picture && !last.remove && last.picture && last.from == refused.from;
    if (!split) return;
    // Back to the state before the picture's move: a state of the plan, so a later resume
    // still finds where it stands.
    if (engine::FileUtils::getInstance()->renameFile(pathOf(true, last.to), pathOf(true, last.from))) --done_;
}

// Plays one step on the lists without touching the disk. When the source is missing or the target
// is taken it returns false and leaves the lists unchanged.
bool PairMoves::take(Files& files, const Step& step)
{
    std::vector<bool>& list = step.picture ? files.pictures : files.icons;
    if (!list[size_t(step.from)] || (!step.remove && list[size_t(step.to)])) return false;
    list[size_t(step.from)] = false;
    if (!step.remove) list[size_t(step.to)] = true;
    return true;
}

// Gives, for each index, the index its files had at the plan's start, counting only the steps done
// so far. Deleting 1 from cells 0, 1 and 2 gives {0, 2} at the end, but {0, -1, 2} while only the
// removals have run. For a resumed plan the start is the files as they were found.
std::vector<int> PairMoves::layout() const
{
    std::vector<int> pictures(kIndices, -1);
    std::vector<int> icons(kIndices, -1);
    for (size_t i = 0; i < kIndices; ++i) {
        if (start_.pictures[i]) pictures[i] = static_cast<int>(i);
        if (start_.icons[i]) icons[i] = static_cast<int>(i);
    }
    for (size_t s = 0; s < done_; ++s) {
        const Step& step = steps_[s];
        std::vector<int>& list = step.picture ? pictures : icons;
        if (!step.remove) list[size_t(step.to)] = list[size_t(step.from)];
        list[size_t(step.from)] = -1;
    }
    std::vector<int> layout;
    for (size_t i = 0; i < kIndices; ++i) {
        // The picture decides the origin; the icon counts only where there is no picture.
        int origin = pictures[i] >= 0 ? pictures[i] : icons[i];
        if (origin < 0) continue;
        layout.resize(i, -1);
        layout.push_back(origin);
    }
    return layout;
}

std::string PairMoves::journalPath() { return engine::FileUtils::getInstance()->getWritablePath() + kJournalName; }

std::string PairMoves::journalText() const
{
    std::string text = "pictures" + indicesOf(start_.pictures) + "\nicons" + indicesOf(start_.icons) + "\n";
    for (const Step& step : steps_) {
        text += step.remove ? "remove " : "move ";
        text += kindName(step.picture);
        text += " " + std::to_string(step.from);
        if (!step.remove) text += " " + std::to_string(step.to);
        text += "\n";
    }
    return text;
}

bool PairMoves::parse(const std::string& text, PairMoves& plan)
{
    std::istringstream lines(text);
    std::string line;
    Files start;
    for (std::vector<bool>* list : {&start.pictures, &start.icons}) {
        if (!std::getline(lines, line)) return false;
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word != (list == &start.pictures ? "pictures" : "icons")) return false;
        int index;
        while (words >> index) {
            if (!validIndex(index)) return false;
            (*list)[size_t(index)] = true;
        }
        // Tells the end of the line from a word that is not a number, which also stops the loop
        // above.
        if (!words.eof()) return false;
    }
    plan = PairMoves(start);
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string action, kind;
        int from = -1;
        int to = -1;
        words >> action >> kind >> from;
        bool remove = action == "remove";
        if (!remove && !(words >> to)) return false;
        // Requiring a target below the source matches the plans built here and rules out a move
        // onto itself.
        if ((!remove && action != "move") || (kind != "picture" && kind != "icon") || !validIndex(from) ||
            (!remove && (!validIndex(to) || to >= from)))
            return false;
        plan.add(remove, kind == "picture", from, remove ? from : to);
    }
    // Every step must take a file that is there to a place that is free.
    Files state = start;
    for (const Step& step : plan.steps_)
        if (!take(state, step)) return false;
    // A journal without steps is refused, as run records only plans that are not empty.
    return !plan.steps_.empty();
}
