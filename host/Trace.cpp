/*
 * Turns engine and SDK events into lines of a trace file. While a file is open, one observer per
 * event source builds a TraceLine stamped by now() and passes it to write, which serialises output
 * with a mutex. open installs the observers only once the file exists, and close removes them
 * before the file goes, because they capture this object.
 */
#include "Trace.h"

#include "TraceLine.h"

#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/TransitionScene.h"
#include "engine/UserDefault.h"
#include "engine/testing/AudioLog.h"
#include "sdk/testing/AdsScript.h"
#include "sdk/testing/AnalyticsRecord.h"
#include "sdk/testing/BridgeScript.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace {

// Gives 0 while no Director exists, so events before its creation can still be stamped.
double now()
{
    engine::Director* director = engine::Director::getInstanceIfExists();
    return director ? director->getTotalTime() : 0.0;
}

std::string demangle(const char* mangled)
{
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. When it
    // fails, the mangled name is used instead. Only the part after the last "::" is kept:
    // "engine::Sprite" becomes "Sprite".
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string text = status == 0 && name ? name.get() : mangled;
    size_t colon = text.rfind("::");
    return colon == std::string::npos ? text : text.substr(colon + 2);
}

// Bridge calls by the trace event they belong to; others are traced as "bridge".
const char* bridgeEvent(const std::string& call)
{
    if (call == "openUrl") return "url";
    if (call == "shareSheet") return "share";
    if (call == "saveToAlbum") return "album";
    return "bridge";
}

std::string joined(const std::vector<std::string>& args)
{
    // The separator goes in only once there is text before it: "a" and "b" give "a|b", and an
    // empty list gives "".
    std::string text;
    for (const std::string& arg : args) text += (text.empty() ? "" : "|") + arg;
    return text;
}

} // namespace

Trace::~Trace() { close(); }

bool Trace::open(const std::string& path)
{
    // An earlier trace is ended first, so its file is closed and its observers are detached. If
    // the new file then fails to open, the trace stays closed and nothing is observed.
    close();
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) return false;
    install();
    return true;
}

void Trace::close()
{
    if (!file_) return;
    // Detaching comes first so that new events stop. Taking the mutex then waits for a line being
    // written on another thread, and a write that gets the lock later finds file_ null and drops
    // its line.
    uninstall();
    std::lock_guard<std::mutex> lock(mutex_);
    std::fclose(file_);
    file_ = nullptr;
}

std::string Trace::className(const engine::Node* node)
{
    if (!node) return "";
    // The exact type is compared, so a subclass of Scene keeps its own name. A plain Scene whose
    // first child is a Menu gives "Menu"; one without children gives "Scene".
    if (typeid(*node) == typeid(engine::Scene) && !node->getChildren().empty())
        return className(node->getChildren().front());
    return demangle(typeid(*node).name());
}

void Trace::write(TraceLine& line)
{
    std::string text = line.finish();
    // Text and line end go out under one lock, so lines from different threads cannot mix. The
    // flush hands each line to the system at once, so it survives a later crash of the process.
    std::lock_guard<std::mutex> lock(mutex_);
    if (!file_) return;
    std::fputs(text.c_str(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
}

void Trace::install()
{
    engine::Director::getInstance()->setSceneObserver(
        [this](engine::Scene* scene, engine::TransitionScene* transition) {
            TraceLine line(now(), "scene");
            line.add("class", className(scene));
            line.add("transition", transition ? transition->getKindName() : std::string("none"));
            // Rounded to milliseconds to drop float noise: 0.300000012 is written as 0.3.
            if (transition) line.add("duration", std::round(transition->getDuration() * 1000.0) / 1000.0);
            write(line);
        });
    engine::testing::AudioLog::setObserver([this](const engine::testing::AudioCall& call) {
        // A "play" gets its own event with every field. Other operations share "sound-op", where
        // an empty path or an id of -1 is left out.
        if (call.op == "play") {
            TraceLine line(now(), "sound");
            line.add("path", call.path).add("loop", call.loop).add("volume", static_cast<double>(call.volume));
            line.add("id", call.id);
            write(line);
            return;
        }
        TraceLine line(now(), "sound-op");
        line.add("op", call.op);
        if (!call.path.empty()) line.add("path", call.path);
        if (call.id != -1) line.add("id", call.id);
        write(line);
    });
    engine::HttpClient::getInstance()->setRequestObserver(
        [this](const std::string& method, const std::string& url, long status) {
            TraceLine line(now(), "http");
            line.add("method", method).add("url", url).add("status", status);
            write(line);
        });
    engine::UserDefault::getInstance()->setWriteObserver([this](const std::string& key, const std::string& value) {
        TraceLine line(now(), "settings");
        line.add("key", key).add("value", value);
        write(line);
    });
    engine::setLogObserver([this](const std::string& text) {
        TraceLine line(now(), "log");
        line.add("line", text);
        write(line);
    });
    sdk::testing::BridgeScript::setObserver([this](const sdk::testing::CallRecord& record) {
        TraceLine line(now(), bridgeEvent(record.call));
        line.add("call", record.call).add("args", joined(record.args)).add("result", record.result);
        write(line);
    });
    sdk::testing::AnalyticsRecord::setObserver([this](const sdk::testing::CallRecord& record) {
        TraceLine line(now(), "analytics");
        line.add("call", record.call).add("args", joined(record.args));
        write(line);
    });
    sdk::testing::AdsScript::setObserver([this](const sdk::testing::AdEvent& event) {
        TraceLine line(now(), "ad");
        line.add("kind", sdk::testing::AdEvent::name(event.kind)).add("ad", event.ad);
        if (event.error != 0) line.add("error", event.error).add("message", event.message);
        write(line);
    });
}

void Trace::uninstall()
{
    // Looked up without creating one, since the Director may already be gone when the trace
    // closes.
    if (engine::Director* director = engine::Director::getInstanceIfExists()) director->setSceneObserver(nullptr);
    engine::testing::AudioLog::setObserver(nullptr);
    engine::HttpClient::getInstance()->setRequestObserver(nullptr);
    engine::UserDefault::getInstance()->setWriteObserver(nullptr);
    engine::setLogObserver(nullptr);
    sdk::testing::BridgeScript::setObserver(nullptr);
    sdk::testing::AnalyticsRecord::setObserver(nullptr);
    sdk::testing::AdsScript::setObserver(nullptr);
}
