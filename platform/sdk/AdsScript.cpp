/*
 * Forwards the script's static calls to the single ads service, which holds the state and does the
 * locking, so this class keeps nothing itself.
 */
#include "sdk/testing/AdsScript.h"

#include "AdsService.h"

namespace sdk::testing {

namespace {

ads::AdsService& service() { return ads::AdsService::instance(); }

} // namespace

void AdsScript::setMode(Mode mode) { service().setMode(mode); }

AdsScript::Mode AdsScript::mode() { return service().mode(); }

void AdsScript::setLoadOutcome(LoadOutcome outcome) { service().setLoadOutcome(outcome); }

AdsScript::LoadOutcome AdsScript::loadOutcome() { return service().loadOutcome(); }

size_t AdsScript::pendingCount(Call call) { return service().pendingCount(call); }

bool AdsScript::complete(Call call, int error, const std::string& message, Delivery delivery)
{
    // On true, the future's callbacks have already run, so a test can check their effects on the
    // next statement.
    return service().complete(call, error, message, delivery);
}

bool AdsScript::firePresentationChange(int state, Delivery delivery)
{
    return service().firePresentationChange(state, delivery);
}

size_t AdsScript::liveAdCount() { return service().liveAdCount(); }

std::vector<AdEvent> AdsScript::events() { return service().events(); }

void AdsScript::setObserver(std::function<void(const AdEvent&)> observer)
{
    service().setObserver(std::move(observer));
}

// Live ads keep their slots but lose their progress, so each must be initialised again before it
// can load.
void AdsScript::reset() { service().reset(); }

} // namespace sdk::testing
