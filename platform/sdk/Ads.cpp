/*
 * Records the app's initialisation as an event and reports success at once.
 */
#include "sdk/Ads.h"

#include "AdsService.h"

namespace sdk::ads {

InitResult initialize(const App& app)
{
    AdsService::instance().recordAppInitialize(app);
    return InitResult::SUCCESS;
}

} // namespace sdk::ads
