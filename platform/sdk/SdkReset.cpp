/*
 * Resets the ads script, analytics record and bridge script in turn, then destroys every App,
 * invalidating App pointers still held.
 */
#include "sdk/testing/SdkReset.h"

#include "sdk/App.h"
#include "sdk/testing/AdsScript.h"
#include "sdk/testing/AnalyticsRecord.h"
#include "sdk/testing/BridgeScript.h"

namespace sdk::testing {

void SdkReset::reset()
{
    AdsScript::reset();
    AnalyticsRecord::reset();
    BridgeScript::reset();
    App::destroyAll();
}

} // namespace sdk::testing
