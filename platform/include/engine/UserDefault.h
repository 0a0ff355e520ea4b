#pragma once

#include "engine/Value.h"

#include <functional>
#include <map>
#include <string>

namespace engine {

namespace testing {
class UserDefaultHooks;
}

// The game's persistent key-value settings. Values keep the type they were set with; a read of
// another type converts (see Value). The store is read from "settings.xml" in the writable
// folder on first use and written back only by flush(); writes are visible at once in-process.
// A file that cannot be parsed is moved aside to "settings.xml.bad" (replacing an older one),
// logged and read as empty, so that the next flush destroys nothing. Main thread only.
class UserDefault {
public:
    // Called on every set with the key and the value as text (the host's trace).
    using WriteObserver = std::function<void(const std::string& key, const std::string& value)>;

    static UserDefault* getInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0);
    double getDoubleForKey(const std::string& key, double defaultValue = 0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    // Removes the key (the observer is not called).
    void deleteValueForKey(const std::string& key);

    // Writes every value to the file (through a temporary file, so a failed write keeps the
    // old one); false when it cannot be written.
    bool flush();

    // An empty function removes the observer.
    void setWriteObserver(WriteObserver observer) { observer_ = std::move(observer); }

    // The file the store lives in: "settings.xml" in the current writable folder.
    static std::string filePath();

private:
    friend class testing::UserDefaultHooks;

    UserDefault() = default;
    void ensureLoaded();
    void load();
    // Renames the unreadable file at path_ to path_ + ".bad".
    void moveAside() const;
    // The stored value of `key`, or nullptr when missing.
    const Value* find(const std::string& key);
    void set(const std::string& key, Value value);

    // Whether values_ reflects the file (it is read on first use).
    bool loaded_ = false;
    // The file read at load and written by flush().
    std::string path_;
    // Ordered by key, so the file is written in a stable order. Scalars only.
    std::map<std::string, Value> values_;
    WriteObserver observer_;
};

} // namespace engine
