#include "app/RoundExit.h"

#include "app/AudioManager.h"

#include "engine/Action.h"
#include "engine/Actions.h"
#include "engine/Node.h"

namespace {

// Tag of the owner's actions that run delayed steps.
constexpr int kDelayedStepTag = 0x4e58;

} // namespace

RoundExit::RoundExit(engine::Node* owner) : owner_(owner) {}

bool RoundExit::beginStep(bool guarded)
{
    if (state_ != State::OPEN) return false;
    if (guarded && !AudioManager::takeClick()) return false;
    state_ = State::WAITING;
    return true;
}

void RoundExit::later(float seconds, std::function<void()> step)
{
    if (!owner_ || !step || state_ == State::LEFT) return;
    engine::Action* delayed = engine::Actions::sequence(engine::Actions::delay(seconds),
                                                        engine::Actions::call([this, step = std::move(step)] {
                                                            if (state_ != State::LEFT) step();
                                                        }));
    if (!delayed) return;
    delayed->setTag(kDelayedStepTag);
    owner_->runAction(delayed);
}

bool RoundExit::leave()
{
    if (state_ == State::LEFT) return false;
    state_ = State::LEFT;
    return true;
}

bool RoundExit::takeHome()
{
    if (state_ == State::LEFT) return false;
    // A waiting step may hold the guard itself; home still acts over it.
    if (state_ == State::OPEN && !AudioManager::takeClick()) return false;
    if (state_ == State::WAITING) ++AudioManager::clickONE;
    state_ = State::LEFT;
    if (owner_) owner_->stopAllActionsByTag(kDelayedStepTag);
    return true;
}
