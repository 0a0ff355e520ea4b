#pragma once

#include <string>

namespace sdk {

namespace testing {
class SdkReset;
}

// Settings an app is created with; all may stay empty (the defaults).
struct AppOptions {
    std::string appId;
    std::string apiKey;
    std::string projectId;
};

// The SDK's application object, which the ads and analytics services are initialised with. It
// records the options and the two opaque host handles it was created with (never dereferenced).
// Invariant: the SDK owns every app; a pointer stays valid until the SDK is reset (tests) or the
// process ends.
class App {
public:
    // Never nullptr. Each call makes a new app, which becomes the current one.
    static App* create(const AppOptions& options, const void* hostEnvironment, const void* hostActivity);
    // The latest app created, or nullptr.
    static App* getInstance();

    const AppOptions& options() const { return options_; }
    const void* hostEnvironment() const { return hostEnvironment_; }
    const void* hostActivity() const { return hostActivity_; }

    App(const App&) = delete;
    App& operator=(const App&) = delete;

private:
    friend class testing::SdkReset;

    App(const AppOptions& options, const void* hostEnvironment, const void* hostActivity);
    // Frees every app (tests).
    static void destroyAll();

    AppOptions options_;
    // Borrowed and opaque; may be nullptr.
    const void* hostEnvironment_;
    const void* hostActivity_;
};

} // namespace sdk
