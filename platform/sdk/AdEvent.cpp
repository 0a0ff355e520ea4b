/*
 * Turns an event kind into its trace word, a string literal the caller must not free.
 */
#include "sdk/testing/AdEvent.h"

namespace sdk::testing {

const char* AdEvent::name(Kind kind)
{
    switch (kind) {
    case Kind::APP_INITIALIZE: return "app-initialize";
    case Kind::INITIALIZE: return "initialize";
    case Kind::REQUEST: return "request";
    case Kind::SHOW: return "show";
    case Kind::INITIALIZE_COMPLETE: return "initialized";
    case Kind::LOAD_COMPLETE: return "loaded";
    case Kind::SHOW_COMPLETE: return "shown";
    case Kind::COVERED: return "covered";
    case Kind::HIDDEN: return "hidden";
    }
    // Reached only by a value outside the enum, since every enumerator returns above.
    return "unknown";
}

} // namespace sdk::testing
