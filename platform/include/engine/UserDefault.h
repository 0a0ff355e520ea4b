#pragma once

#include "engine/Value.h"

#include <cstdint>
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
// A file that cannot be parsed, one larger than kMaxFileBytes (not read at all) and a folder in
// the file's place are moved aside to "settings.xml.bad", logged and read as empty, so that the
// next flush destroys nothing and can save. The last kKeptBadFiles of them are kept: ".bad" the
// newest, then ".bad.1" and ".bad.2"; an older one is dropped. Main thread only.
class UserDefault {
public:
    // Largest settings file read, in bytes.
    static constexpr int64_t kMaxFileBytes = 1 << 20;
    // Bad files kept aside.
    static constexpr int kKeptBadFiles = 3;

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
    // old one); false when it cannot be written or would be larger than kMaxFileBytes.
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
    // Renames the unreadable file (or folder) at path_ to path_ + ".bad", after moving the bad
    // files kept before one place back and dropping the oldest.
    void moveAside() const;
    // Where the `age`-th newest bad file is kept: ".bad", ".bad.1", ...
    std::string asidePath(int age) const;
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
