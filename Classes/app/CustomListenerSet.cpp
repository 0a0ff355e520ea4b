/*
 * Registers listeners with the director's dispatcher and keeps a reference to each, so that
 * removal can name the same object.
 */
#include "app/CustomListenerSet.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"

CustomListenerSet::~CustomListenerSet() { removeAll(); }

void CustomListenerSet::add(const std::string& name, const std::function<void(engine::EventCustom*)>& callback)
{
    engine::EventListenerCustom* listener = engine::EventListenerCustom::create(name, callback);
    if (!listener) return;
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, kPriority);
    listeners_.emplace_back(listener);
}

void CustomListenerSet::removeAll()
{
    // This lookup does not create a director; when there is none, only the references are
    // released.
    engine::Director* director = engine::Director::getInstanceIfExists();
    for (engine::RefPtr<engine::EventListenerCustom>& listener : listeners_)
        if (director) director->getEventDispatcher()->removeEventListener(listener.get());
    listeners_.clear();
}
