/*
 * Keeps every created App in one mutex-guarded list that owns them, and hands out raw pointers to
 * them. The newest app counts as the current instance.
 */
#include "sdk/App.h"

#include <memory>
#include <mutex>
#include <vector>

namespace sdk {

namespace {

std::mutex appsMutex;
// Every app made so far, oldest first.
std::vector<std::unique_ptr<App>>& apps()
{
    static std::vector<std::unique_ptr<App>> all;
    return all;
}

} // namespace

App::App(const AppOptions& options, const void* hostEnvironment, const void* hostActivity)
    : options_(options), hostEnvironment_(hostEnvironment), hostActivity_(hostActivity)
{
}

App* App::create(const AppOptions& options, const void* hostEnvironment, const void* hostActivity)
{
    std::lock_guard<std::mutex> lock(appsMutex);
    // Growth of the vector moves the unique_ptrs, not the apps, so pointers returned earlier stay
    // valid until destroyAll().
    apps().push_back(std::unique_ptr<App>(new App(options, hostEnvironment, hostActivity)));
    return apps().back().get();
}

App* App::getInstance()
{
    std::lock_guard<std::mutex> lock(appsMutex);
    return apps().empty() ? nullptr : apps().back().get();
}

void App::destroyAll()
{
    std::lock_guard<std::mutex> lock(appsMutex);
    // Ends the life of every app handed out; getInstance() returns nullptr until the next
    // create().
    apps().clear();
}

} // namespace sdk
