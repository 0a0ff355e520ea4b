/*
 * Builds the event that carries an assets manager's code, message and progress; dispatchEvent
 * routes it by the type given to Event here.
 */
#include "engine/EventAssetsManager.h"

namespace engine {

EventAssetsManager::EventAssetsManager(AssetsManager* manager, EventCode code, const std::string& assetId,
                                       const std::string& message, float percent, float percentByFile)
    : Event(Type::ASSETS_MANAGER), manager_(manager), code_(code), assetId_(assetId), message_(message),
      percent_(percent), percentByFile_(percentByFile)
{
}

} // namespace engine
