#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A change of the gallery's numbering, made of steps that each remove one pair file or move one
// to a lower index where no file of its kind is: a delete (the pair's files removed, then every
// later file one place down) or the closing of gaps between cells. A cell is an index that holds
// a picture or an icon. The plan is written to the journal "galleryJournal.txt" before its first
// step and removed after its last, so a run stopped anywhere is finished by the next tidy.
//
// Why a stopped run can always be finished: a removal lowers the number of files and a move
// lowers the sum of their indices, so no two states of one plan have the same files on disk;
// the files on disk therefore say exactly how many steps ran. The remaining steps are run from
// there, so no step runs twice, a removal never hits a file that a move put in its place, and a
// move never lands on a file that holds a drawing. The one step ever taken back (a picture put
// back when its icon's move is refused) returns to an earlier state of the same plan. Main
// thread only.
class PairMoves {
public:
    // Which pair files exist, by index below DataManager::kMaxPictures.
    struct Files {
        std::vector<bool> pictures;
        std::vector<bool> icons;
        // Indices whose picture waits under its staging name (a save between its two renames),
        // and whose icon does (a save before its first rename).
        std::vector<bool> stagedPictures;
        std::vector<bool> stagedIcons;
        // The journal of an unfinished change is there.
        bool journal = false;

        Files();
        bool holds(int index) const { return pictures[size_t(index)] || icons[size_t(index)]; }
        int cells() const;
        // The cells are 0 to cells() - 1.
        bool dense() const;
        // A save's file waits under its staging name.
        bool staged() const;
        bool operator==(const Files& other) const;
    };

    // The gallery's files in the writable folder, from one listing of it.
    static Files scan();
    // For each index up to the last cell, the index itself, or -1 where there is no file.
    static std::vector<int> identity(const Files& files);
    // `second` taken after `first`: for each index, the index before both (-1 where none).
    static std::vector<int> compose(const std::vector<int>& first, const std::vector<int>& second);

    // Removes the files of cell `index`, then moves every later file one place down.
    static PairMoves deleting(const Files& files, int index);
    // Moves every cell down to the first free index, keeping their order.
    static PairMoves closingGaps(const Files& files);
    // The steps left of the plan in a journal that a stopped run left, found from `files` (the
    // state that the steps run so far lead to); empty when `files` has no journal. A journal that cannot be read, or
    // that matches no state of its plan, is logged and removed, and nothing is moved.
    static PairMoves unfinished(const Files& files);

    // No step is left to run.
    bool empty() const { return steps_.size() == done_; }
    // Records the plan in the journal (unless it came from there, or has nothing to run), runs
    // the remaining steps and removes the journal. False when a step is refused (one log line):
    // the journal stays for the next tidy, and a drawing whose picture moved but whose icon
    // could not is put back.
    bool run();
    // For each index up to the last cell after the steps that ran, the index the drawing there
    // had when this plan was made or taken up (-1 for an empty index).
    std::vector<int> layout() const;

    static std::string journalPath();

private:
    struct Step {
        bool remove;
        bool picture;
        int from;
        int to;
    };

    explicit PairMoves(const Files& start) : start_(start) {}
    void add(bool remove, bool picture, int from, int to) { steps_.push_back({remove, picture, from, to}); }
    // Applies `step` to `files`; false (and nothing changed) when its file is not there or its
    // place is taken.
    static bool take(Files& files, const Step& step);
    bool apply(const Step& step) const;
    // Puts back the picture of a drawing whose icon move was refused right after it.
    void undoSplit();
    std::string journalText() const;
    static bool parse(const std::string& text, PairMoves& plan);

    Files start_;
    std::vector<Step> steps_;
    // Steps that ran, from the first.
    size_t done_ = 0;
    // The journal holds this plan.
    bool recorded_ = false;
};
