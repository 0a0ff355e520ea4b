/*
 * Lets tests fill, read and clear the UserDefault singleton by working on its members directly.
 * The settings live in values_, and loaded_ says whether that map currently stands for the
 * settings file.
 */
#include "engine/testing/UserDefaultHooks.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"

namespace engine::testing {

void UserDefaultHooks::preload(const ValueMap& values)
{
    UserDefault* settings = UserDefault::getInstance();
    // Loading first means the new values are merged over the existing settings before the flush.
    settings->ensureLoaded();
    for (const auto& [key, value] : values) {
        Value::Type type = value.getType();
        if (type == Value::Type::NONE || type == Value::Type::VECTOR || type == Value::Type::MAP) {
            log("setting not preloaded (not a scalar): %s", key.c_str());
            continue;
        }
        settings->values_[key] = value;
    }
    settings->flush();
}

std::map<std::string, std::string> UserDefaultHooks::dump()
{
    UserDefault* settings = UserDefault::getInstance();
    settings->ensureLoaded();
    std::map<std::string, std::string> entries;
    for (const auto& [key, value] : settings->values_) {
        entries.emplace(key, value.asString());
    }
    return entries;
}

void UserDefaultHooks::wipe()
{
    UserDefault* settings = UserDefault::getInstance();
    settings->path_ = UserDefault::filePath();
    FileUtils::getInstance()->removeFile(settings->path_);
    settings->values_.clear();
    // Marked as loaded so that the empty map counts as the current settings.
    settings->loaded_ = true;
}

// Clears only the memory: the file stays, and changes not yet flushed are lost.
void UserDefaultHooks::reload()
{
    UserDefault* settings = UserDefault::getInstance();
    settings->values_.clear();
    settings->loaded_ = false;
}

void UserDefaultHooks::reset()
{
    reload();
    UserDefault::getInstance()->observer_ = nullptr;
}

} // namespace engine::testing
