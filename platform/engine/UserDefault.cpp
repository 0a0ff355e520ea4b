#include "engine/UserDefault.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <pugixml.hpp>

#include <cstring>
#include <sstream>

namespace engine {

namespace {

// Settings text is stored verbatim: no end-of-line or attribute whitespace conversion.
constexpr unsigned kParseOptions =
    (pugi::parse_default | pugi::parse_ws_pcdata_single) & ~(pugi::parse_eol | pugi::parse_wconv_attribute);

const char* typeName(Value::Type type)
{
    switch (type) {
    case Value::Type::BOOLEAN: return "bool";
    case Value::Type::INTEGER: return "int";
    case Value::Type::FLOAT: return "float";
    case Value::Type::DOUBLE: return "double";
    default: return "string";
    }
}

// The stored text of an entry read back as the type it was written with.
Value parseEntry(const char* type, const char* text)
{
    // An unknown or absent type falls through the comparisons and keeps the text as it is.
    Value asText(text);
    if (std::strcmp(type, "bool") == 0) {
        return Value(asText.asBool());
    }
    if (std::strcmp(type, "int") == 0) {
        return Value(asText.asInt());
    }
    if (std::strcmp(type, "float") == 0) {
        return Value(asText.asFloat());
    }
    if (std::strcmp(type, "double") == 0) {
        return Value(asText.asDouble());
    }
    return asText;
}

// A file or a folder at the absolute `path`.
bool exists(const std::string& path)
{
    FileUtils* files = FileUtils::getInstance();
    return files->isFileExist(path) || files->isDirectoryExist(path);
}

void removeEntry(const std::string& path)
{
    FileUtils* files = FileUtils::getInstance();
    if (files->isDirectoryExist(path)) {
        files->removeDirectory(path);
    } else if (files->isFileExist(path)) {
        files->removeFile(path);
    }
}

} // namespace

UserDefault* UserDefault::getInstance()
{
    static UserDefault instance;
    return &instance;
}

std::string UserDefault::filePath() { return FileUtils::getInstance()->getWritablePath() + "settings.xml"; }

void UserDefault::ensureLoaded()
{
    if (!loaded_) {
        load();
    }
}

void UserDefault::load()
{
    loaded_ = true;
    values_.clear();
    path_ = filePath();
    FileUtils* files = FileUtils::getInstance();
    if (files->isDirectoryExist(path_)) {
        log("settings file %s is a folder", path_.c_str());
        moveAside();
        return;
    }
    if (!files->isFileExist(path_)) {
        return;
    }
    if (files->getFileSize(path_) > kMaxFileBytes) {
        log("settings file %s is larger than %lld bytes", path_.c_str(), static_cast<long long>(kMaxFileBytes));
        moveAside();
        return;
    }
    std::string text = files->getStringFromFile(path_);
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size(), kParseOptions) ||
        std::strcmp(document.document_element().name(), "settings") != 0) {
        moveAside();
        return;
    }
    for (pugi::xml_node entry : document.document_element().children("entry")) {
        pugi::xml_attribute key = entry.attribute("key");
        if (key) {
            values_[key.value()] = parseEntry(entry.attribute("type").value(), entry.text().get());
        }
    }
}

std::string UserDefault::asidePath(int age) const
{
    return path_ + ".bad" + (age == 0 ? "" : "." + std::to_string(age));
}

void UserDefault::moveAside() const
{
    FileUtils* files = FileUtils::getInstance();
    removeEntry(asidePath(kKeptBadFiles - 1));
    for (int age = kKeptBadFiles - 2; age >= 0; --age) {
        if (exists(asidePath(age))) {
            files->renameFile(asidePath(age), asidePath(age + 1));
        }
    }
    std::string aside = asidePath(0);
    if (files->renameFile(path_, aside)) {
        log("bad settings file: %s, moved to %s", path_.c_str(), aside.c_str());
        return;
    }
    log("bad settings file: %s, cannot move it aside", path_.c_str());
}

// The pointer leads into the map and is valid only until that entry is erased or the map is
// reloaded, so callers read it at once.
const Value* UserDefault::find(const std::string& key)
{
    ensureLoaded();
    auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

void UserDefault::set(const std::string& key, Value value)
{
    ensureLoaded();
    // Taken before the move below, after which value must not be read.
    std::string text = value.asString();
    values_[key] = std::move(value);
    // Runs after the map is updated, so an observer reading the key sees the new value. It is
    // called even if the value did not change, but not for loading or deletion.
    if (observer_) {
        observer_(key, text);
    }
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue)
{
    const Value* value = find(key);
    // The default applies only to a missing key; a value stored as another type is converted
    // instead.
    return value ? value->asBool() : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue)
{
    const Value* value = find(key);
    return value ? value->asInt() : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue)
{
    const Value* value = find(key);
    return value ? value->asFloat() : defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue)
{
    const Value* value = find(key);
    return value ? value->asDouble() : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue)
{
    const Value* value = find(key);
    return value ? value->asString() : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { set(key, Value(value)); }

void UserDefault::setIntegerForKey(const std::string& key, int value) { set(key, Value(value)); }

void UserDefault::setFloatForKey(const std::string& key, float value) { set(key, Value(value)); }

void UserDefault::setDoubleForKey(const std::string& key, double value) { set(key, Value(value)); }

void UserDefault::setStringForKey(const std::string& key, const std::string& value) { set(key, Value(value)); }

void UserDefault::deleteValueForKey(const std::string& key)
{
    ensureLoaded();
    values_.erase(key);
}

bool UserDefault::flush()
{
    ensureLoaded();
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("UTF-8");
    pugi::xml_node root = document.append_child("settings");
    for (const auto& [key, value] : values_) {
        pugi::xml_node entry = root.append_child("entry");
        entry.append_attribute("key").set_value(key.c_str());
        entry.append_attribute("type").set_value(typeName(value.getType()));
        entry.text().set(value.asString().c_str());
    }
    std::ostringstream out;
    document.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
    const std::string text = out.str();
    // Written, it would be moved aside unread at the next start, with every value in it.
    if (static_cast<int64_t>(text.size()) > kMaxFileBytes) {
        log("settings not saved: %zu bytes, more than the %lld read back", text.size(),
            static_cast<long long>(kMaxFileBytes));
        return false;
    }
    return FileUtils::getInstance()->writeStringToFile(text, path_);
}

} // namespace engine
