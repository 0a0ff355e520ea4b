#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The gallery's saved-picture files in the writable folder. Pair i is "imageData%i.json" (the
// full picture) and "imageDataIcon%i.json" (its icon); each file holds one JPEG as Base64 text
// with its save time ("ID", epoch seconds) and local date ("DATE"). The settings "STTIMAGE" and
// "STTIMAGE_ICON" count the pairs and always move together; pairs are dense from 0 and at most
// kMaxPictures. The files on disk are the truth: tidyPairs() brings the numbering and both
// counters back to them. Stateless singleton; main thread only.
class DataManager {
public:
    static constexpr int kMaxPictures = 70;
    static constexpr const char* kWriteError = "Can't write the JSON string to the file!";

    static DataManager* getInstance();

    // Writes the saved-picture text for `data` (Base64, stored as given) with the current time,
    // replacing `path` only once the whole text is on disk. Throws std::runtime_error carrying
    // kWriteError when it cannot be written; the previous file is then untouched.
    void writeToFile(const std::string& path, std::string data);
    // Every string of the `subkey` arrays in the elements of the root's `key` array, in order.
    // Logs "MyLog: Error read file json!" and returns nothing for a missing or unparsable file;
    // members and elements of another type are skipped.
    std::vector<std::string> readFromFile(const std::string& path, const std::string& key, const std::string& subkey);
    // As readFromFile for 32-bit integers: the first one found, 0 when there is none.
    int32_t readIntFromFile(const std::string& path, const std::string& key, const std::string& subkey);

    // Full paths of pair `index`'s files.
    static std::string picturePath(int index);
    static std::string iconPath(int index);
    // Both files of pair `index` exist.
    static bool pairExists(int index);

    // Makes the numbering follow the files: first completes a save that was cut between placing
    // its icon and its picture (finishInterruptedSave), then removes lone files of half pairs, renames the
    // remaining pairs densely from 0 in their order, and stores their number in both counters.
    // Returns, for each index below the new count, the old index of the pair now there. When a
    // rename is refused (one log line) that pair and the later ones keep their numbers and the
    // places left free read -1, so no pair is lost and the counters stay above every pair.
    std::vector<int> tidyPairs();
    // A save cut after its icon took its pair number left its picture staged: the picture joins
    // the pair whose icon carries the same "ID" and lacks that picture, so the drawing is whole.
    // Staged files that belong to no pair are removed.
    void finishInterruptedSave();
    // Removes pair `index` of the `count` the gallery knows, then tidies; returns tidyPairs().
    // Pairs of the count that were already missing are logged with "FILE  IS NOT EXIST !!!".
    std::vector<int> deletePair(int index, int count);
    // The pair below `count` with the smallest "ID", the lowest index on a tie; 0 when no
    // picture file exists.
    int oldestPair(int count);

private:
    DataManager() = default;

    static DataManager* m_instance;
};
