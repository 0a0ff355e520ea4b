#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The gallery's saved-picture files in the writable folder. Pair i is "imageData%i.json" (the
// full picture) and "imageDataIcon%i.json" (its icon); each file holds one JPEG as Base64 text
// with its save time ("ID", epoch seconds) and local date ("DATE"). A cell is an index holding
// either file; a half pair (one file missing) is still a drawing and is never removed except by
// the child's delete or a full gallery's replacement of the oldest. The settings "STTIMAGE" and
// "STTIMAGE_ICON" count the cells and always move together; at most kMaxPictures.
//
// The files on disk are the truth. tidyPairs() (at every open, save and delete) finishes or
// takes back what a stopped save left under its staging names, finishes a stopped renumbering
// (PairMoves), closes gaps between cells and stores the count. In a folder as the plain steps
// leave it (cells dense from 0, counters equal to them, nothing unfinished) it changes nothing.
// Stateless singleton; main thread only.
class DataManager {
public:
    static constexpr int kMaxPictures = 70;
    static constexpr const char* kWriteError = "Can't write the JSON string to the file!";

    static DataManager* getInstance();

    // Writes the saved-picture text for `data` (Base64, stored as given) with the current time,
    // replacing `path` only once the whole text is on disk. Throws std::runtime_error carrying
    // kWriteError when it cannot be written; the previous file is then untouched.
    void writeToFile(const std::string& path, const std::string& data);
    // The same with the save time `savedAt` (epoch seconds), so that both files of one save
    // carry one "ID".
    void writeToFile(const std::string& path, const std::string& data, int64_t savedAt);
    // Every string of the `subkey` arrays in the elements of the root's `key` array, in order.
    // Logs "MyLog: Error read file json!" and returns nothing for a missing or unparsable file;
    // members and elements of another type are skipped.
    std::vector<std::string> readFromFile(const std::string& path, const std::string& key, const std::string& subkey);
    // As readFromFile for 32-bit integers: the first one found, 0 when there is none.
    int32_t readIntFromFile(const std::string& path, const std::string& key, const std::string& subkey);

    // Full paths of pair `index`'s files.
    static std::string picturePath(int index);
    static std::string iconPath(int index);
    // Names a save writes pair `index`'s files under before they take their pair names.
    static std::string stagedPicturePath(int index);
    static std::string stagedIconPath(int index);
    // Both files of pair `index` exist.
    static bool pairExists(int index);

    // Brings the folder to cells dense from 0 with both counters equal to their number (see
    // above). Returns, for each index up to the last cell, the index that cell had before, -1
    // for an empty index. When a step is refused (one log line) the rest waits for the next
    // tidy, no file is lost, and the counters cover every cell.
    std::vector<int> tidyPairs();
    // Settles the saves stopped between their steps: one whose icon still waits under its
    // staging name is taken back (its staged picture removed first), one whose icon took its
    // pair name gets its staged picture renamed into place. False when a step was refused.
    bool finishStagedSaves();
    // The child's delete of the cell at `index` (as the caller last saw the numbering): its
    // files are removed and every later file moves one place down, half pairs included; each
    // index of `count` above `index` without both files logs "FILE  IS NOT EXIST !!!". Returns
    // the layout as tidyPairs() does, relative to the numbering the caller saw.
    std::vector<int> deletePair(int index, int count);
    // The pair below `count` with the smallest "ID", the lowest index on a tie; 0 when no
    // picture file exists.
    int oldestPair(int count);

private:
    DataManager() = default;

    static DataManager* m_instance;
};
