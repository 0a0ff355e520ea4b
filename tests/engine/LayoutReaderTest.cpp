/*
 * Checks how JSON layout text becomes a tree of nodes and widgets, and what remains of that tree
 * when the text is damaged. Each test passes text to a helper that writes it to the writable
 * folder and loads it by name through the reader, then inspects the returned root and the log.
 * Unusable files yield an empty node instead of null, while a single bad field or child is skipped
 * or clamped and the rest is kept. The parameterised suite reuses the same fixture to run one
 * check over a table of broken files.
 */
#include "UiFixture.h"

#include "engine/LayoutReader.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

using engine::LayoutReader;
using engine::Node;
using engine::Size;
using engine::Vec2;
using engine::ui::ListView;
using engine::ui::Widget;

namespace {

class LayoutReaderTest : public uitest::UiFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because writing the picture relies on what it
        // prepares. The picture's 40 x 20 is the size that later tests expect from nodes without a
        // `size` of their own.
        UiFixture::SetUp();
        writePicture("Home/cloud.png", 40, 20);
    }

    // Writes `text` as the layout file `name` and loads it.
    Node* load(const std::string& name, const std::string& text)
    {
        std::filesystem::path path = h.writablePath() + name;
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the reader opens the file. Binary mode keeps the bytes exactly as given.
        std::ofstream(path, std::ios::binary) << text;
        return LayoutReader::load(name);
    }

    // Wraps a root object in the format and version header that the reader demands, so a test only
    // has to spell out the nodes. Tests of the header itself pass their complete text instead.
    static std::string file(const std::string& root)
    {
        return R"({"format": "eng-layout", "version": 1, "root": )" + root + "}";
    }
};

TEST_F(LayoutReaderTest, BuildsKindsNamesTagsAndFields)
{
    Node* root = load("a.csb", file(R"({"name": "root", "size": [1334, 750], "children": [
        {"kind": "Sprite", "name": "cloud", "tag": 5, "image": "Home/cloud.png", "position": [10, 20],
         "scale": 2, "scaleY": 3, "rotation": 45, "opacity": 128, "color": [255, 0, 10], "flipX": true},
        {"kind": "Sprite", "name": "stretched", "image": "Home/cloud.png", "size": [80, 10], "anchor": [0, 1]},
        {"kind": "Button", "name": "btn", "image": "Home/cloud.png", "visible": false, "z": 7},
        {"kind": "ImageView", "name": "img", "image": "Home/cloud.png", "touchEnabled": true},
        {"kind": "Layout", "name": "box", "size": [30, 30], "backgroundColor": [1, 2, 3], "backgroundOpacity": 9,
         "clipping": true}]})"));
    EXPECT_EQ(root->getName(), "root");
    EXPECT_EQ(root->getContentSize(), Size(1334, 750));
    // No anchor is given, so the plain root keeps (0, 0), while the sprite below keeps its own
    // default of (0.5, 0.5).
    EXPECT_EQ(root->getAnchorPoint(), Vec2(0, 0));
    ASSERT_EQ(root->getChildrenCount(), 5u);

    auto* cloud = root->getChildByName<engine::Sprite*>("cloud");
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->getTag(), 5);
    EXPECT_EQ(cloud->getContentSize(), Size(40, 20));
    EXPECT_EQ(cloud->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(cloud->getPosition(), Vec2(10, 20));
    // `scale` sets both axes and `scaleY` then replaces one of them: 2 and 3 in the file give x =
    // 2, y = 3. Applying them the other way round would lose the 3.
    EXPECT_FLOAT_EQ(cloud->getScaleX(), 2);
    EXPECT_FLOAT_EQ(cloud->getScaleY(), 3);
    EXPECT_FLOAT_EQ(cloud->getRotation(), 45);
    EXPECT_EQ(cloud->getOpacity(), 128);
    EXPECT_EQ(cloud->getColor(), engine::Color3B(255, 0, 10));
    EXPECT_TRUE(cloud->isFlippedX());
    EXPECT_EQ(cloud->getLocalZOrder(), 0);

    Node* stretched = root->getChildByName("stretched");
    // An explicit size wins over the 40 x 20 of the picture.
    EXPECT_EQ(stretched->getContentSize(), Size(80, 10));
    EXPECT_EQ(stretched->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(stretched->getTag(), Node::INVALID_TAG);

    auto* button = root->getChildByName<engine::ui::Button*>("btn");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), Size(40, 20));
    EXPECT_FALSE(button->isVisible());
    EXPECT_EQ(button->getLocalZOrder(), 7);
    // The file does not mention touch for the button, so this is the button's default. The image
    // view below asks for it with `touchEnabled`.
    EXPECT_TRUE(button->isTouchEnabled());

    auto* image = root->getChildByName<engine::ui::ImageView*>("img");
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->isTouchEnabled());

    auto* box = root->getChildByName<engine::ui::Layout*>("box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getBackGroundColorType(), engine::ui::Layout::BackGroundColorType::SOLID);
    EXPECT_EQ(box->getBackGroundColor(), engine::Color3B(1, 2, 3));
    EXPECT_EQ(box->getBackGroundColorOpacity(), 9);
    EXPECT_TRUE(box->isClippingEnabled());
}

TEST_F(LayoutReaderTest, ListChildrenBecomeItemsInFileOrder)
{
    Node* root = load("res/Home.csb", file(R"({"children": [
        {"kind": "Sprite", "name": "tree_5"},
        {"kind": "ListView", "name": "lview", "direction": "horizontal", "size": [600, 300],
         "innerSize": [700, 300], "bounce": true, "itemsMargin": 105, "children": [
            {"kind": "Layout", "name": "LEVEL1", "size": [200, 250], "touchEnabled": true},
            {"kind": "Sprite", "name": "decor"},
            {"kind": "Layout", "name": "LEVEL2", "size": [200, 250], "touchEnabled": true},
            {"kind": "Button", "name": "LEVEL3", "image": "Home/cloud.png"}]}]})"));
    auto* list = root->getChildByName<ListView*>("lview");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getDirection(), ListView::Direction::HORIZONTAL);
    EXPECT_TRUE(list->isBounceEnabled());
    EXPECT_FLOAT_EQ(list->getItemsMargin(), 105);
    // Only widgets become items. The sprite `decor` stays an ordinary child, so there are four
    // children but three items, and LEVEL2 is item 1 although it is the third entry in the file.
    ASSERT_EQ(list->getItems().size(), 3u);
    EXPECT_EQ(list->getItem(0)->getName(), "LEVEL1");
    EXPECT_EQ(list->getItem(1)->getName(), "LEVEL2");
    EXPECT_EQ(list->getItem(2)->getName(), "LEVEL3");
    EXPECT_EQ(list->getChildrenCount(), 4u);
    EXPECT_NE(list->getChildByName("decor"), nullptr);
    EXPECT_TRUE(list->getItem(0)->isTouchEnabled());
    // The widths 200, 200 and 40 with two margins of 105 add up to 650, yet the expected width is
    // the 700 stated in `innerSize`.
    EXPECT_EQ(list->getInnerContainerSize(), Size(700, 300));
    EXPECT_NE(root->getChildByName("tree_5"), nullptr);

    // The items' handlers fire through the real dispatcher.
    scene->addChild(root);
    std::vector<std::string> events;
    record(list->getItem(0), events);
    // Half of the item's 200 x 250, converted to world space because the tap is not given in the
    // item's own coordinates.
    Vec2 centre = list->getItem(0)->convertToWorldSpace(Vec2(100, 125));
    h.tap(centre);
    EXPECT_EQ(events, (std::vector<std::string>{"BEGAN", "ENDED"}));
}

TEST_F(LayoutReaderTest, PageViewChildrenBecomePagesAndScrollChildrenGoInside)
{
    Node* root = load("p.csb", file(R"({"kind": "Layout", "children": [
        {"kind": "PageView", "name": "pages", "size": [300, 100], "children": [
            {"kind": "Layout"}, {"kind": "Layout"}]},
        {"kind": "ScrollView", "name": "scroll", "size": [100, 100], "innerSize": [100, 400],
         "clipping": false, "direction": "both", "children": [{"kind": "Node", "name": "inside"}]}]})"));
    auto* pages = root->getChildByName<engine::ui::PageView*>("pages");
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->getPageCount(), 2);
    // Pages lie side by side, one view width apart: page 1 starts at 1 * 300.
    EXPECT_EQ(pages->getItem(1)->getPosition(), Vec2(300, 0));
    auto* scroll = root->getChildByName<engine::ui::ScrollView*>("scroll");
    ASSERT_NE(scroll, nullptr);
    EXPECT_FALSE(scroll->isClippingEnabled());
    EXPECT_EQ(scroll->getDirection(), engine::ui::ScrollView::Direction::BOTH);
    // Looking the child up on the scroll view works although its parent is the inner container, so
    // callers need not know about that extra level.
    EXPECT_EQ(scroll->getChildByName("inside")->getParent(), scroll->getInnerContainer());
}

TEST_F(LayoutReaderTest, EachLoadBuildsANewTree)
{
    std::string text = file(R"({"children": [{"name": "a"}, {"name": "b", "tag": 3}]})");
    Node* first = load("twice.csb", text);
    // Loads the file that the first call wrote, without writing it again. Distinct nodes show that
    // a caller can change one tree without affecting another.
    Node* second = LayoutReader::load("twice.csb");
    EXPECT_NE(first, second);
    EXPECT_NE(first->getChildByTag(3), second->getChildByTag(3));
    EXPECT_EQ(second->getChildrenCount(), 2u);
}

// One broken file. `text` is the whole content, since the header is often the broken part, and
// `name` becomes the test's suffix, so it must be unique and made of letters, digits or
// underscores.
struct BadFileCase {
    const char* name;
    const char* text;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside the struct.
// Without it a failure would print the struct's raw bytes.
void PrintTo(const BadFileCase& c, std::ostream* out) { *out << c.name; }

// Adds the parameter to the ordinary fixture, so `load` and the prepared picture are available
// here too.
class LayoutReaderBadFileTest : public LayoutReaderTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(LayoutReaderBadFileTest, GivesAnEmptyNodeAndLogsABadAsset)
{
    Node* root = load("bad.csb", GetParam().text);
    // The fallback is a real node, so callers can use the result without testing for null. The log
    // must hold the message exactly once per load.
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getChildrenCount(), 0u);
    EXPECT_EQ(root->getContentSize(), Size::ZERO);
    EXPECT_EQ(h.logCount("bad asset: bad.csb"), 1u);
}

// BadUtf8 uses an ordinary literal because a raw string would keep `\xff` as four characters, and
// the byte 0xff cannot occur in UTF-8. HugeExponent exceeds the largest double, about 1.8e308. The
// lambda names each test after its case instead of its index.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, LayoutReaderBadFileTest,
    ::testing::Values(BadFileCase{"Empty", ""}, BadFileCase{"NotJson", "<xml/>"},
                      BadFileCase{"Truncated", R"({"format": "eng-layout", "version": 1, "root": {)"},
                      BadFileCase{"WrongFormat", R"({"format": "csb", "version": 1, "root": {}})"},
                      BadFileCase{"WrongVersion", R"({"format": "eng-layout", "version": 2, "root": {}})"},
                      BadFileCase{"RootNotAnObject", R"({"format": "eng-layout", "version": 1, "root": []})"},
                      BadFileCase{"TopNotAnObject", R"([1, 2])"},
                      BadFileCase{"BadUtf8",
                                  "{\"format\": \"eng-layout\", \"version\": 1, \"root\": {\"name\": \"\xff\"}}"},
                      BadFileCase{"HugeExponent", R"({"format": "eng-layout", "version": 1e999, "root": {}})"}),
    [](const ::testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

TEST_F(LayoutReaderTest, AMissingFileGivesAnEmptyNode)
{
    Node* root = LayoutReader::load("res/none.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getChildrenCount(), 0u);
    // An absent file is logged as missing, not bad, so the two causes can be told apart.
    EXPECT_TRUE(h.logged("missing asset: res/none.csb"));
}

TEST_F(LayoutReaderTest, AnUnknownKindBecomesAPlainNodeAndKeepsItsChildren)
{
    Node* root = load("k.csb", file(R"({"children": [{"kind": "Slider", "name": "s", "children": [{"name": "c"}]}]})"));
    Node* unknown = root->getChildByName("s");
    ASSERT_NE(unknown, nullptr);
    // The unknown kind costs only the node's special type. Its name and children are still read,
    // so the lookup by name above and the one below succeed.
    EXPECT_EQ(unknown->getDescription(), "Node");
    EXPECT_NE(unknown->getChildByName("c"), nullptr);
    EXPECT_TRUE(h.logged("bad asset: k.csb: kind Slider"));
}

TEST_F(LayoutReaderTest, WrongTypesAreSkippedAndHugeNumbersClamped)
{
    Node* root = load("t.csb", file(R"({"name": 5, "tag": 1e300, "position": [1e300, "x"], "scale": -1e300,
        "visible": "yes", "opacity": 9000, "color": [1, 2], "anchor": [0.5, 0.25, 9], "z": "top",
        "children": [{"tag": -1e20, "z": 1e20}, 7, {"kind": 3}], "size": [-5, 1e300]})"));
    EXPECT_EQ(root->getName(), "");
    EXPECT_EQ(root->getTag(), 2147483647);
    // One bad element rejects the whole pair: x is not clamped and kept while y is dropped.
    EXPECT_EQ(root->getPosition(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(root->getScale(), -1e6f);
    EXPECT_TRUE(root->isVisible());
    EXPECT_EQ(root->getOpacity(), 255);
    // A third number is ignored, whereas `color` with too few numbers is refused.
    EXPECT_EQ(root->getAnchorPoint(), Vec2(0.5f, 0.25f));
    // Sizes are clamped from below as well: -5 becomes 0 and 1e300 becomes 1e6.
    EXPECT_EQ(root->getContentSize(), Size(0, 1e6f));
    // The bare 7 is not an object and is dropped. The child whose kind is the number 3 still
    // becomes a node.
    ASSERT_EQ(root->getChildrenCount(), 2u);
    // The smallest int is written as a subtraction because 2147483648 does not fit an int before
    // the minus sign is applied.
    EXPECT_EQ(root->getChildren()[0]->getTag(), -2147483647 - 1);
    EXPECT_EQ(root->getChildren()[0]->getLocalZOrder(), 2147483647);
    for (const char* field : {"name", "position", "visible", "color", "children", "kind"})
        EXPECT_TRUE(h.logged(std::string("bad asset: t.csb: field ") + field)) << field;
}

TEST_F(LayoutReaderTest, DeepNestingIsCutAtTheDepthLimit)
{
    std::string text;
    const int depth = 5000;
    for (int i = 0; i < depth; ++i) text += R"({"name": "n", "children": [)";
    // The innermost object makes 5001 nested nodes in all, and the loop after it closes each array
    // and object that was opened.
    text += "{}";
    for (int i = 0; i < depth; ++i) text += "]}";
    Node* root = load("deep.csb", file(text));
    int levels = 0;
    // Follows the first child down and counts the root as level 1, so `kMaxDepth` includes the
    // root.
    for (Node* node = root; node; node = node->getChildren().empty() ? nullptr : node->getChildren()[0]) ++levels;
    EXPECT_EQ(levels, LayoutReader::kMaxDepth);
    // One message covers the whole file, however many nodes were dropped.
    EXPECT_EQ(h.logCount("bad asset: deep.csb: nodes past the nesting or count limit dropped"), 1u);
}

} // namespace
