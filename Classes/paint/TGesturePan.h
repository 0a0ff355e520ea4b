#pragma once

#include "paint/TGesture.h"

#include "engine/Create.h"

// A pan: the first finger's movement since its previous move event, in points.
class TGesturePan : public TGesture {
public:
    static TGesturePan* create()
    {
        return engine::createWith<TGesturePan>([](TGesturePan*) { return true; });
    }

    virtual engine::Vec2 getTranslation() const { return translation_; }
    virtual void setTranslation(const engine::Vec2& translation) { translation_ = translation; }

private:
    engine::Vec2 translation_;
};
