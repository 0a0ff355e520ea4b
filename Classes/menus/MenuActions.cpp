/*
 * Builds scale sequences that overshoot and then settle at an absolute scale of 1, so they suit
 * nodes whose resting scale is 1.
 */
#include "menus/MenuActions.h"

#include "engine/Actions.h"

using engine::Actions;

engine::Action* MenuActions::pressBounce()
{
    return Actions::sequence(Actions::scaleTo(0.1f, 0.95f), Actions::scaleTo(0.1f, 1.05f),
                             Actions::scaleTo(0.1f, 1.0f));
}

engine::Action* MenuActions::popIn(float delay)
{
    return Actions::sequence(Actions::delay(delay), Actions::scaleTo(0.2f, 1.1f), Actions::scaleTo(0.2f, 0.9f),
                             Actions::scaleTo(0.2f, 1.0f));
}
