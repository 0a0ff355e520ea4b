#include "paint/DataManager.h"

#include "app/SettingKeys.h"
#include "paint/GallerySave.h"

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

// Stores `count` in both counters; nothing is written when both already hold it.
void storeCounters(int count)
{
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    if (settings->getIntegerForKey(SettingKeys::kPictureCount, 0) == count &&
        settings->getIntegerForKey(SettingKeys::kIconCount, 0) == count) {
        return;
    }
    settings->setIntegerForKey(SettingKeys::kPictureCount, count);
    settings->setIntegerForKey(SettingKeys::kIconCount, count);
    settings->flush();
}

// Renames both files of pair `from` to pair `to`; on a refused second rename the first is put
// back, so the pair stays whole under one number.
bool movePair(int from, int to)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->renameFile(DataManager::picturePath(from), DataManager::picturePath(to))) {
        return false;
    }
    if (files->renameFile(DataManager::iconPath(from), DataManager::iconPath(to))) {
        return true;
    }
    if (!files->renameFile(DataManager::picturePath(to), DataManager::picturePath(from))) {
        engine::log("gallery: picture %d could not be moved back from %d", from, to);
    }
    return false;
}

} // namespace

DataManager* DataManager::getInstance()
{
    if (!m_instance) {
        m_instance = new DataManager();
    }
    return m_instance;
}

void DataManager::writeToFile(const std::string& path, std::string data)
{
    int64_t now = engine::Clock::now().seconds;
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

bool DataManager::pairExists(int index) { return fileExists(picturePath(index)) && fileExists(iconPath(index)); }

void DataManager::finishInterruptedSave()
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (fileExists(GallerySave::stagedIconPath())) files->removeFile(GallerySave::stagedIconPath());
    const std::string staged = GallerySave::stagedPicturePath();
    if (!fileExists(staged)) return;
    const int32_t id = readIntFromFile(staged, "ImageData", "ID");
    for (int index = 0; index < kMaxPictures; ++index) {
        if (!fileExists(iconPath(index)) || readIntFromFile(iconPath(index), "ImageData", "ID") != id) continue;
        if (fileExists(picturePath(index)) && readIntFromFile(picturePath(index), "ImageData", "ID") == id) continue;
        if (files->renameFile(staged, picturePath(index))) {
            engine::log("gallery: completed the cut save of pair %d", index);
            return;
        }
        engine::log("gallery: the cut save of pair %d could not be completed", index);
        break;
    }
    files->removeFile(staged);
}

std::vector<int> DataManager::tidyPairs()
{
    finishInterruptedSave();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::vector<int> order;
    for (int index = 0; index < kMaxPictures; ++index) {
        bool picture = fileExists(picturePath(index));
        bool icon = fileExists(iconPath(index));
        if (picture && icon) {
            order.push_back(index);
            continue;
        }
        if (picture || icon) {
            engine::log("gallery: removed the half pair %d", index);
            files->removeFile(picture ? picturePath(index) : iconPath(index));
        }
    }
    std::vector<int> layout;
    bool renumbering = true;
    for (int oldIndex : order) {
        int target = static_cast<int>(layout.size());
        if (renumbering && oldIndex != target && !movePair(oldIndex, target)) {
            engine::log("gallery: pair %d could not be renumbered", oldIndex);
            renumbering = false;
        }
        if (!renumbering) {
            layout.resize(static_cast<size_t>(oldIndex), -1);
        }
        layout.push_back(oldIndex);
    }
    storeCounters(static_cast<int>(layout.size()));
    return layout;
}

std::vector<int> DataManager::deletePair(int index, int count)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->removeFile(picturePath(index));
    files->removeFile(iconPath(index));
    for (int later = index + 1; later < count; ++later) {
        if (!pairExists(later)) {
            engine::log("FILE  IS NOT EXIST !!!");
        }
    }
    return tidyPairs();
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
