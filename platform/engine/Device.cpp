/*
 * Keeps the language code, DPI and frame size in one shared state that starts from defaults and
 * can be overridden. The frame size is also passed on to the director's view.
 */
#include "engine/Device.h"

#include "engine/Director.h"
#include "engine/View.h"

namespace engine {

namespace {

struct DeviceState {
    std::string languageCode = "en";
    int dpi = 320;
    Size frameSize{1334, 750};
};

DeviceState& state()
{
    static DeviceState device;
    return device;
}

} // namespace

const std::string& Device::getLanguageCode() { return state().languageCode; }

void Device::setLanguageCode(const std::string& code) { state().languageCode = code; }

int Device::getDPI() { return state().dpi; }

void Device::setDPI(int dpi) { state().dpi = dpi; }

const Size& Device::getFrameSize() { return state().frameSize; }

void Device::setFrameSize(const Size& size)
{
    state().frameSize = size;
    // Looks the director up without creating it, so the size can be set before one exists.
    Director* director = Director::getInstanceIfExists();
    if (director && director->getView()) director->getView()->setFrameSize(size.width, size.height);
}

void Device::reset() { state() = DeviceState(); }

} // namespace engine
