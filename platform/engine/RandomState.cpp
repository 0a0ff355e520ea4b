/*
 * Builds the one RandomState on first use and shares it.
 */
#include "RandomState.h"

namespace engine {

RandomState& RandomState::instance()
{
    static RandomState state;
    return state;
}

} // namespace engine
