#include "paint/DataManager.h"

#include "app/Settings.h"
#include "paint/PairMoves.h"

#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <stdexcept>

DataManager* DataManager::m_instance = nullptr;

namespace {

constexpr const char* kReadError = "MyLog: Error read file json!";

// The local calendar date of `seconds` as year-month-day without leading zeros.
std::string localDate(int64_t seconds)
{
    std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&time, &local);
    return std::to_string(local.tm_year + 1900) + "-" + std::to_string(local.tm_mon + 1) + "-" +
           std::to_string(local.tm_mday);
}

// No character of `text` needs escaping in JSON (Base64 never does). Looks at every byte without
// stopping early, so that the loop runs as vector code over a picture's text.
bool plainText(const std::string& text)
{
    bool escaped = false;
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        escaped |= (byte < 0x20) | (byte >= 0x80) | (byte == '"') | (byte == '\\');
    }
    return !escaped;
}

// The parsed file, or false (after the read-error line) when it is missing or not JSON.
bool parseFile(const std::string& path, rapidjson::Document& document)
{
    std::string text = engine::FileUtils::getInstance()->getStringFromFile(path);
    document.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (document.HasParseError()) {
        engine::log("%s", kReadError);
        return false;
    }
    return true;
}

// Calls `take` with every element of the `subkey` arrays inside the root's `key` array.
template <typename Take>
void walkSubkeys(const rapidjson::Document& document, const std::string& key, const std::string& subkey, Take take)
{
    if (!document.IsObject()) {
        return;
    }
    auto list = document.FindMember(rapidjson::StringRef(key.data(), key.size()));
    if (list == document.MemberEnd() || !list->value.IsArray()) {
        return;
    }
    for (const rapidjson::Value& element : list->value.GetArray()) {
        if (!element.IsObject()) {
            continue;
        }
        auto values = element.FindMember(rapidjson::StringRef(subkey.data(), subkey.size()));
        if (values == element.MemberEnd() || !values->value.IsArray()) {
            continue;
        }
        for (const rapidjson::Value& value : values->value.GetArray()) {
            take(value);
        }
    }
}

bool fileExists(const std::string& path) { return engine::FileUtils::getInstance()->isFileExist(path); }

// Stores `count` in both counters; nothing is written when both already hold it. The count
// reaches past the last cell, so that no save of any version lands on a drawing; with the cells
// dense from 0 it is their number.
void storeCounters(int count)
{
    engine::UserDefault* settings = Settings::store();
    if (settings->getIntegerForKey(SettingKeys::kPictureCount, 0) == count &&
        settings->getIntegerForKey(SettingKeys::kIconCount, 0) == count) {
        return;
    }
    settings->setIntegerForKey(SettingKeys::kPictureCount, count);
    settings->setIntegerForKey(SettingKeys::kIconCount, count);
    settings->flush();
}

// Settles stopped saves and finishes a stopped renumbering; `files` and `layout` (for each
// index, the index its cell had before) describe the folder afterwards. False when a step was
// refused, so that nothing new starts on top of an unfinished change.
bool settle(PairMoves::Files& files, std::vector<int>& layout)
{
    files = PairMoves::scan();
    if (files.staged()) {
        bool saves = DataManager::getInstance()->finishStagedSaves();
        files = PairMoves::scan();
        // A staged picture still waits for the icon at its number: nothing may move that icon.
        if (!saves) {
            layout = PairMoves::identity(files);
            return false;
        }
    }
    layout = PairMoves::identity(files);
    PairMoves unfinished = PairMoves::unfinished(files);
    bool finished = unfinished.run();
    layout = unfinished.layout();
    files = PairMoves::scan();
    return finished;
}

} // namespace

DataManager* DataManager::getInstance()
{
    if (!m_instance) {
        m_instance = new DataManager();
    }
    return m_instance;
}

void DataManager::writeToFile(const std::string& path, const std::string& data)
{
    writeToFile(path, data, engine::Clock::now().seconds);
}

void DataManager::writeToFile(const std::string& path, const std::string& data, int64_t now)
{
    std::string date = localDate(now);
    rapidjson::StringBuffer buffer;
    buffer.Reserve(data.size() + 256);
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("ImageData");
    writer.StartArray();
    writer.StartObject();
    writer.Key("ID");
    writer.StartArray();
    writer.Int(static_cast<int32_t>(now));
    writer.EndArray();
    writer.Key("DATE");
    writer.String(date.c_str(), static_cast<rapidjson::SizeType>(date.size()));
    writer.Key("DATA");
    writer.StartArray();
    if (plainText(data)) {
        // The same text the writer makes, copied in one piece: the writer puts the line break and
        // indent before the value, then the quoted text goes straight into its buffer.
        writer.RawValue("", 0, rapidjson::kStringType);
        char* quoted = buffer.Push(data.size() + 2);
        quoted[0] = '"';
        std::copy(data.begin(), data.end(), quoted + 1);
        quoted[data.size() + 1] = '"';
    } else {
        writer.String(data.c_str(), static_cast<rapidjson::SizeType>(data.size()));
    }
    writer.EndArray();
    writer.EndObject();
    writer.EndArray();
    writer.EndObject();
    if (!engine::FileUtils::getInstance()->writeDataToFile(buffer.GetString(), buffer.GetSize(), path)) {
        throw std::runtime_error(kWriteError);
    }
}

std::vector<std::string> DataManager::readFromFile(const std::string& path, const std::string& key,
                                                   const std::string& subkey)
{
    std::vector<std::string> strings;
    rapidjson::Document document;
    if (!parseFile(path, document)) {
        return strings;
    }
    walkSubkeys(document, key, subkey, [&](const rapidjson::Value& value) {
        if (value.IsString()) {
            strings.emplace_back(value.GetString(), value.GetStringLength());
        }
    });
    return strings;
}

int32_t DataManager::readIntFromFile(const std::string& path, const std::string& key, const std::string& subkey)
{
    std::vector<int32_t> numbers;
    rapidjson::Document document;
    if (!parseFile(path, document)) {
        return 0;
    }
    walkSubkeys(document, key, subkey, [&](const rapidjson::Value& value) {
        if (value.IsInt()) {
            numbers.push_back(value.GetInt());
        }
    });
    return numbers.empty() ? 0 : numbers.front();
}

std::string DataManager::picturePath(int index)
{
    char name[40];
    std::snprintf(name, sizeof name, "imageData%i.json", index);
    return engine::FileUtils::getInstance()->getWritablePath() + name;
}

std::string DataManager::iconPath(int index)
{
    char name[40];
    std::snprintf(name, sizeof name, "imageDataIcon%i.json", index);
    return engine::FileUtils::getInstance()->getWritablePath() + name;
}

std::string DataManager::stagedPicturePath(int index)
{
    return engine::FileUtils::getInstance()->getWritablePath() + "imageDataNext" + std::to_string(index) + ".json";
}

std::string DataManager::stagedIconPath(int index)
{
    return engine::FileUtils::getInstance()->getWritablePath() + "imageDataIconNext" + std::to_string(index) + ".json";
}

bool DataManager::pairExists(int index) { return fileExists(picturePath(index)) && fileExists(iconPath(index)); }

bool DataManager::finishStagedSaves()
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    PairMoves::Files found = PairMoves::scan();
    bool settled = true;
    for (int index = 0; index < kMaxPictures; ++index) {
        // A save stages its icon, then its picture, renames the icon, then the picture; taking
        // one back removes its picture first. So a staged icon means that nothing took a pair
        // name yet, and a staged picture alone means that the new icon took pair `index`.
        if (found.stagedIcons[size_t(index)]) {
            bool removed = !found.stagedPictures[size_t(index)] || files->removeFile(stagedPicturePath(index));
            settled = removed && files->removeFile(stagedIconPath(index)) && settled;
            engine::log("gallery: took back the unfinished save of pair %d", index);
        } else if (found.stagedPictures[size_t(index)]) {
            bool placed = files->renameFile(stagedPicturePath(index), picturePath(index));
            engine::log(placed ? "gallery: completed the cut save of pair %d"
                               : "gallery: the cut save of pair %d could not be completed",
                        index);
            settled = placed && settled;
        }
    }
    return settled;
}

std::vector<int> DataManager::tidyPairs()
{
    PairMoves::Files files;
    std::vector<int> layout;
    if (settle(files, layout)) {
        PairMoves gaps = PairMoves::closingGaps(files);
        if (!gaps.empty()) {
            gaps.run();
            layout = PairMoves::compose(layout, gaps.layout());
        }
    }
    storeCounters(static_cast<int>(layout.size()));
    return layout;
}

std::vector<int> DataManager::deletePair(int index, int count)
{
    for (int later = index + 1; later < count; ++later) {
        if (!pairExists(later)) engine::log("FILE  IS NOT EXIST !!!");
    }
    PairMoves::Files files;
    std::vector<int> layout;
    if (settle(files, layout)) {
        auto at = std::find(layout.begin(), layout.end(), index);
        if (index >= 0 && at != layout.end()) {
            PairMoves removal = PairMoves::deleting(files, static_cast<int>(at - layout.begin()));
            removal.run();
            layout = PairMoves::compose(layout, removal.layout());
        } else {
            engine::log("gallery: there is no drawing %d to delete", index);
        }
    }
    storeCounters(static_cast<int>(layout.size()));
    return layout;
}

int DataManager::oldestPair(int count)
{
    int oldest = 0;
    bool seeded = false;
    int32_t oldestId = 0;
    for (int index = 0; index < count; ++index) {
        std::string path = picturePath(index);
        if (!fileExists(path)) {
            continue;
        }
        int32_t id = readIntFromFile(path, "ImageData", "ID");
        if (!seeded || id < oldestId) {
            seeded = true;
            oldest = index;
            oldestId = id;
        }
    }
    return oldest;
}
