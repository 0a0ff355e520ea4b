#pragma once

#include "engine/Node.h"
#include "engine/RefPtr.h"

// Shows at most one modal popup at a time, over a dimming mask (the host's child with tag 999).
// Invariant: the held popup, if any, is retained, so it never dangles; a popup whose host
// scene has gone is dropped at the next addPopup. Main thread only.
class PopupManager {
public:
    // Tag of the mask under the popup in its host.
    static constexpr int kMaskTag = 999;

    // The one instance, created on first use and never destroyed.
    static PopupManager* getInstance();

    // Shows `popup` on `host` over the mask, growing from 30 % with an overshoot in 0.5 s.
    // Ignored while another popup is shown.
    void addPopup(engine::Node* popup, engine::Node* host);
    // Removes the host's mask and the popup, and stops holding it.
    void removePopup(engine::Node* host);
    // The popup shown; nullptr when none.
    engine::Node* getPopup() const { return popup_.get(); }

private:
    PopupManager() = default;

    engine::RefPtr<engine::Node> popup_;
};
