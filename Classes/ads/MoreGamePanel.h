#pragma once

#include "ads/ICON.h"

#include "engine/Layer.h"
#include "engine/ui/PageView.h"

#include <string>
#include <vector>

namespace engine {
class Event;
class Node;
class Ref;
class Touch;
namespace ui {
class Button;
class RadioButton;
} // namespace ui
} // namespace engine

namespace skeleton {
class SkeletonAnimation;
}

class GameManager;

// The carousel on the home board that promotes the maker's other games: one page with an
// animated character per entry of the more-games list (the five heaviest; the panel's own
// more-games tile is one of the entries), turned every 10 s and by next and back arrows. A tap on a game
// opens its store page at once and lowers its weight; every page shown lowers its weight a
// little, so seen games drift to the back of the list. The close cross folds the panel into a
// reopen button. Children are placed around the panel's own origin (its size stays zero).
// Invariants: 0 <= current page < page count <= 5; the characters are in page order (one that
// could not be loaded is nullptr); while folded, taps on the pages and the controls do nothing
// and the reopen button is the only enabled control.
class MoreGamePanel : public engine::Layer {
public:
    // Weight lost per page shown; a tap on a game loses ten steps, one on the tile three.
    static constexpr int kWeightStep = 2;
    // Seconds between two automatic page turns.
    static constexpr float kAutoAdvanceSeconds = 10;
    // Tag of the tile's hit area; game pages are tagged by their index.
    static constexpr int kTileTag = 9999;
    // Most pages shown.
    static constexpr int kMaxPages = 5;
    // The list read, through the engine's file search.
    static constexpr const char* kListFile = "WheelieMosaic/moreGame720.plist";

    static MoreGamePanel* create();
    // Reads the list, sorts it and builds the pages and controls; the layer's own set-up does
    // not run, so the panel keeps a zero size.
    bool init() override;
    // The first time the panel is shown its first page counts as shown.
    void onEnter() override;

    // Reads the list once per panel.
    void dowloadIcon();
    // Builds the page view, its pages, the three controls and the reopen button.
    void createMenu();
    // The page view's listener: a settled turn shows the page now current.
    void pageViewEvent(engine::Ref* sender, engine::ui::PageView::EventType type);
    // Page `index`'s character plays "action" looped; every other plays "idle" once.
    void runAnim(int index);
    // Logs the impression of `name` and sends "MGShow_<name>".
    void HandleShowGame(const std::string& name);
    // Logs the tap on `name` and sends "MGClick_<name>".
    void HandleClickGame(const std::string& name);
    // A touch went down on a page's hit area (only while open).
    void onChangedRadioButtonSelect(engine::ui::RadioButton* button);

    // --- inspection -----------------------------------------------------------------------------
    const std::vector<ICON>& getEntries() const { return entries_; }
    int getPageCount() const { return pageCount_; }
    int getCurrentPage() const { return currentPage_; }
    bool isOpen() const { return open_; }

    std::string getDescription() const override { return "MoreGamePanel"; }

private:
    void buildPage(int index);
    void buildControls();
    void buildReopenButton();
    // Stops the page view's actions and starts the 10 s turns again.
    void startAutoAdvance();
    // The automatic turn and "spNext": the next page, after the last the first.
    void advance();
    void goBack();
    // Makes `page` current and shows it: its weight drops a step, its character acts and the
    // impression is sent.
    void showPage(int page);
    // Stored weight of `name` less `loss`, not below 0, stored again.
    void lowerWeight(const std::string& name, int loss);
    bool onControlTouchBegan(engine::Touch* touch, engine::Event* event);
    void fold();
    void unfold();

    // Pages built: the smaller of kMaxPages and the number of entries.
    int pageCount_ = kMaxPages;
    // The list has been read (once per panel).
    bool loaded_ = false;
    // False while folded.
    bool open_ = true;
    // Not owned: the run-long singleton.
    GameManager* gameManager_ = nullptr;
    // Owned by the tree (child "pageView").
    engine::ui::PageView* pageView_ = nullptr;
    // Each page's character (owned by its page), in page order; nullptr when not loaded.
    std::vector<skeleton::SkeletonAnimation*> characters_;
    // The three controls "spNext", "spBack" and "spClose" (owned by the tree).
    std::vector<engine::Node*> controls_;
    // "btnMoreGame": unfolds the panel; enabled only while folded. Owned by the tree.
    engine::ui::Button* reopenButton_ = nullptr;
    // The list, sorted by weight, largest first.
    std::vector<ICON> entries_;
    // Index of the page shown, 0..pageCount_ - 1.
    int currentPage_ = 0;
    // The first page shown at build has been counted.
    bool firstPageCounted_ = false;
};
