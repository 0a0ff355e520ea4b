// The generated pack holds what the more-games panel and the language panel show: a list whose
// every entry passes the panel's checks with a character for each page, and flags that fill the
// language list's fixed inner height exactly.

#include "GameFixture.h"

#include "ads/MoreGamePanel.h"
#include "menus/LanguageChoose.h"

#include "engine/Scene.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "spine/SkeletonAnimation.h"

namespace {

// Creates the two real panels on a running scene and inspects what they built from the pack. SetUp
// prepares the services, the scene and an empty log; each test then adds its panel to that scene
// and reads its entries, pages or flags.
class PanelsAssetTest : public GameFixture {
protected:
    void SetUp() override
    {
        bootServices();
        runLayer(nullptr);
        // Cleared last, so lines logged by the start-up are not mistaken for complaints of the
        // panel.
        h.clearLog();
    }
};

TEST_F(PanelsAssetTest, EveryMoreGamesEntryOfThePackIsUsableAndEveryPageHasItsCharacter)
{
    MoreGamePanel* panel = MoreGamePanel::create();
    ASSERT_NE(panel, nullptr);
    h.runningScene()->addChild(panel);
    // There must be strictly more entries than pages.
    EXPECT_GT(panel->getEntries().size(), static_cast<size_t>(MoreGamePanel::kMaxPages));
    for (const ICON& entry : panel->getEntries()) {
        EXPECT_FALSE(entry.URL.empty()) << entry.NAME;
        // The link must be missing on a more-games tile and present on every other entry; either
        // mismatch fails.
        EXPECT_EQ(entry.LINK_ANDROID.empty(), entry.isMoreGamesTile) << entry.NAME;
    }
    // Any line containing this prefix counts as a complaint about an entry.
    for (const std::string& line : h.logLines()) EXPECT_EQ(line.find("more games:"), std::string::npos) << line;
    auto* pages = static_cast<engine::ui::PageView*>(h.find("pageView"));
    ASSERT_EQ(pages->getPageCount(), MoreGamePanel::kMaxPages);
    for (engine::ui::Widget* page : pages->getItems()) {
        auto* character = static_cast<skeleton::SkeletonAnimation*>(page->getChildByName("saGame"));
        ASSERT_NE(character, nullptr);
        // A character can exist as a node and still hold no skeleton data, so its emptiness is
        // checked apart from the null test.
        EXPECT_FALSE(character->isEmpty()) << character->getJsonPath();
    }
}

TEST_F(PanelsAssetTest, TheFifteenFlagsFillTheLanguageListExactly)
{
    LanguageChoose* panel = LanguageChoose::create();
    ASSERT_NE(panel, nullptr);
    h.runningScene()->addChild(panel);
    engine::ui::ListView* list = nullptr;
    // Looks at direct children only; if there were several list views, the last would be kept.
    for (engine::Node* child : panel->getChildren())
        if (auto* found = dynamic_cast<engine::ui::ListView*>(child)) list = found;
    ASSERT_NE(list, nullptr);
    float height = 0;
    for (engine::ui::Widget* flag : list->getItems()) {
        EXPECT_GT(flag->getContentSize().width, 0) << flag->getTag();
        height += flag->getContentSize().height;
    }
    EXPECT_EQ(list->getItems().size(), static_cast<size_t>(LanguageChoose::kLanguageCount));
    // The sum has to equal the inner height up to float rounding, so a flag picture of another
    // height fails here even when the count is right.
    EXPECT_FLOAT_EQ(height, list->getInnerContainerSize().height);
}

} // namespace
