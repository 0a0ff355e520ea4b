/*
 * Builds a tree of nodes from a JSON layout. load fetches the text, loadFromText parses it and
 * checks its header through rootOf, and a LayoutBuilder made for that one call walks the root
 * object. For each object build creates the node, applies its fields, then recurses into its
 * children, so a child has its own subtree before it joins its parent. A bad field is logged and
 * skipped, leaving what the node already had. A file that cannot be used at all still gives the
 * caller a plain Node.
 */
#include "engine/LayoutReader.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/PageView.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

namespace engine {

namespace {

using Json = rapidjson::Value;
using ui::Widget;

const char* const kFormat = "eng-layout";
constexpr int kVersion = 1;
// Largest magnitude accepted for coordinates, sizes, scales and angles.
constexpr double kMaxMagnitude = 1e6;
// Most nodes one file may build; the rest are dropped (list layout cost grows with the square).
constexpr int kMaxNodes = 4096;

// Needs low <= high; with the bounds crossed, low would win.
double clampNumber(double value, double low, double high) { return std::max(low, std::min(high, value)); }

// Turns one parsed layout file into nodes. Invariant: every node it returns is autoreleased
// and complete, whatever the JSON holds.
class LayoutBuilder {
public:
    explicit LayoutBuilder(const std::string& path) : path_(path) {}

    // The node of `object` with its subtree, or nullptr past the depth or node limits.
    Node* build(const Json& object, int depth)
    {
        // The root has depth 1. With a limit of 4096, the node that finds built_ at 4095 is still
        // made and the next one is refused. A refused node takes its subtree with it, and only the
        // first refusal is logged.
        if (depth > LayoutReader::kMaxDepth || built_ >= kMaxNodes) {
            if (!limitLogged_) log("bad asset: %s: nodes past the nesting or count limit dropped", path_.c_str());
            limitLogged_ = true;
            return nullptr;
        }
        // Counted on the way down, before the children, so parents come ahead of their descendants
        // and the nodes kept are the first ones in file order.
        ++built_;
        Node* node = create(object);
        // A factory that gives no node loses the whole subtree, as its children are not read; its
        // place in the count stays used.
        if (!node) return nullptr;
        applyNodeFields(node, object);
        if (auto* layout = dynamic_cast<ui::Layout*>(node)) applyContainerFields(layout, object);
        addChildren(node, object, depth);
        return node;
    }

private:
    // --- typed field readers: absent gives nothing, a wrong type logs and gives nothing --------

    const Json* field(const Json& object, const char* name) const
    {
        // FindMember needs an object, which rootOf and addChildren check before calling build.
        // With a repeated key the first one is found. The pointer returned leads into the parsed
        // document, so it is good only while that document lives.
        auto member = object.FindMember(name);
        return member == object.MemberEnd() ? nullptr : &member->value;
    }

    void badField(const char* name) const { log("bad asset: %s: field %s", path_.c_str(), name); }

    std::optional<double> number(const Json& object, const char* name, double low, double high) const
    {
        const Json* value = field(object, name);
        if (!value) return std::nullopt;
        if (!value->IsNumber()) {
            badField(name);
            return std::nullopt;
        }
        // Out-of-range values are pulled to the nearest bound without a log line; only a wrong
        // type is reported. GetDouble also accepts numbers written as integers.
        return clampNumber(value->GetDouble(), low, high);
    }

    std::optional<float> real(const Json& object, const char* name) const
    {
        std::optional<double> value = number(object, name, -kMaxMagnitude, kMaxMagnitude);
        if (!value) return std::nullopt;
        return static_cast<float>(*value);
    }

    std::optional<int> integer(const Json& object, const char* name) const
    {
        std::optional<double> value = number(object, name, INT_MIN, INT_MAX);
        if (!value) return std::nullopt;
        // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. The clamp to the int range
        // comes first, so 1e12 becomes 2147483647 instead of overflowing the cast.
        return static_cast<int>(std::lround(*value));
    }

    std::optional<uint8_t> byte(const Json& object, const char* name) const
    {
        std::optional<double> value = number(object, name, 0, 255);
        if (!value) return std::nullopt;
        // The clamp to 0..255 keeps the cast from wrapping: 300 gives 255, -4 gives 0 and 127.5
        // gives 128.
        return static_cast<uint8_t>(std::lround(*value));
    }

    std::optional<bool> boolean(const Json& object, const char* name) const
    {
        const Json* value = field(object, name);
        if (!value) return std::nullopt;
        if (!value->IsBool()) {
            badField(name);
            return std::nullopt;
        }
        return value->GetBool();
    }

    std::optional<std::string> text(const Json& object, const char* name) const
    {
        const Json* value = field(object, name);
        if (!value) return std::nullopt;
        if (!value->IsString()) {
            badField(name);
            return std::nullopt;
        }
        // Passing the length keeps text after an escaped NUL, which a bare C string would cut off.
        return std::string(value->GetString(), value->GetStringLength());
    }

    // The first `count` entries of a number array, clamped to [low, high].
    bool numbers(const Json& object, const char* name, size_t count, double low, double high, double* out) const
    {
        const Json* value = field(object, name);
        if (!value) return false;
        // Longer arrays pass and their extra entries are ignored. The loop tests ok before it
        // indexes, so a value that is no array, or is too short, is not indexed.
        bool ok = value->IsArray() && value->Size() >= count;
        for (rapidjson::SizeType i = 0; ok && i < count; ++i) ok = (*value)[i].IsNumber();
        if (!ok) {
            badField(name);
            return false;
        }
        // Written only after every needed entry proved to be a number, so out is untouched on
        // failure.
        for (rapidjson::SizeType i = 0; i < count; ++i) out[i] = clampNumber((*value)[i].GetDouble(), low, high);
        return true;
    }

    // The lower bound applies to both components; the upper one is fixed.
    std::optional<Vec2> pair(const Json& object, const char* name, double low = -kMaxMagnitude) const
    {
        double v[2];
        if (!numbers(object, name, 2, low, kMaxMagnitude, v)) return std::nullopt;
        return Vec2(static_cast<float>(v[0]), static_cast<float>(v[1]));
    }

    std::optional<Size> size(const Json& object, const char* name) const
    {
        // Negative sides become 0: [-5, 20] reads as 0 by 20.
        std::optional<Vec2> value = pair(object, name, 0);
        if (!value) return std::nullopt;
        return Size(value->x, value->y);
    }

    std::optional<Color3B> color(const Json& object, const char* name) const
    {
        double v[3];
        if (!numbers(object, name, 3, 0, 255, v)) return std::nullopt;
        auto channel = [](double c) { return static_cast<uint8_t>(std::lround(c)); };
        return Color3B(channel(v[0]), channel(v[1]), channel(v[2]));
    }

    // --- building -------------------------------------------------------------------------------

    Node* create(const Json& object) const
    {
        // A missing kind, or one that is not a string, means a plain Node.
        std::string kind = text(object, "kind").value_or("Node");
        std::string image = text(object, "image").value_or("");
        std::string frame = text(object, "frame").value_or("");
        // When both are given, image wins and frame is ignored. With neither, picture is empty and
        // type is LOCAL.
        bool fromFrame = image.empty() && !frame.empty();
        const std::string& picture = fromFrame ? frame : image;
        Widget::TextureResType type = fromFrame ? Widget::TextureResType::PLIST : Widget::TextureResType::LOCAL;

        if (kind == "Node") return Node::create();
        if (kind == "Sprite") {
            if (picture.empty()) return Sprite::create();
            return fromFrame ? Sprite::createWithSpriteFrameName(frame) : Sprite::create(image);
        }
        // The file can name just one picture for a button; the other two picture names are passed
        // empty.
        if (kind == "Button") return ui::Button::create(picture, "", "", type);
        if (kind == "ImageView") return ui::ImageView::create(picture, type);
        ui::Layout* layout = createContainer(kind);
        // An unknown kind becomes a plain Node rather than null, so its common fields and its
        // children are still built.
        if (!layout) {
            log("bad asset: %s: kind %s", path_.c_str(), kind.c_str());
            return Node::create();
        }
        if (!picture.empty()) layout->setBackGroundImage(picture, type);
        return layout;
    }

    static ui::Layout* createContainer(const std::string& kind)
    {
        if (kind == "Layout") return ui::Layout::create();
        if (kind == "ScrollView") return ui::ScrollView::create();
        if (kind == "ListView") return ui::ListView::create();
        if (kind == "PageView") return ui::PageView::create();
        return nullptr;
    }

    // Each setter runs only for a field that is present and well typed. This comes after create,
    // so a size in the file is applied after the picture was handed to the node.
    void applyNodeFields(Node* node, const Json& object) const
    {
        if (auto name = text(object, "name")) node->setName(*name);
        if (auto tag = integer(object, "tag")) node->setTag(*tag);
        if (auto contentSize = size(object, "size")) node->setContentSize(*contentSize);
        if (auto anchor = pair(object, "anchor")) node->setAnchorPoint(*anchor);
        if (auto position = pair(object, "position")) node->setPosition(*position);
        // The axis scales follow the common one, so they have the last word: with scale 2 and
        // scaleX 3, setScaleX(3) runs after setScale(2).
        if (auto scale = real(object, "scale")) node->setScale(*scale);
        if (auto scaleX = real(object, "scaleX")) node->setScaleX(*scaleX);
        if (auto scaleY = real(object, "scaleY")) node->setScaleY(*scaleY);
        if (auto rotation = real(object, "rotation")) node->setRotation(*rotation);
        if (auto visible = boolean(object, "visible")) node->setVisible(*visible);
        if (auto opacity = byte(object, "opacity")) node->setOpacity(*opacity);
        if (auto tint = color(object, "color")) node->setColor(*tint);
        // The value's type is checked before the node's, so a malformed flag is logged even on a
        // node that cannot flip; a valid one is ignored there. touchEnabled works the same way on
        // nodes that are not widgets.
        if (auto flipX = boolean(object, "flipX")) applyFlipX(node, *flipX);
        if (auto touch = boolean(object, "touchEnabled"))
            if (auto* widget = dynamic_cast<Widget*>(node)) widget->setTouchEnabled(*touch);
    }

    static void applyFlipX(Node* node, bool flipped)
    {
        if (auto* sprite = dynamic_cast<Sprite*>(node)) sprite->setFlippedX(flipped);
        if (auto* button = dynamic_cast<ui::Button*>(node)) button->setFlippedX(flipped);
        if (auto* image = dynamic_cast<ui::ImageView*>(node)) image->setFlippedX(flipped);
    }

    void applyContainerFields(ui::Layout* layout, const Json& object) const
    {
        if (auto clipping = boolean(object, "clipping")) layout->setClippingEnabled(*clipping);
        // Giving a colour also switches the background to a solid fill. backgroundOpacity alone
        // does not touch the type.
        if (auto background = color(object, "backgroundColor")) {
            layout->setBackGroundColorType(ui::Layout::BackGroundColorType::SOLID);
            layout->setBackGroundColor(*background);
        }
        if (auto opacity = byte(object, "backgroundOpacity")) layout->setBackGroundColorOpacity(*opacity);
        auto* scroll = dynamic_cast<ui::ScrollView*>(layout);
        // The remaining fields are not looked at on other containers, so there even a wrong type
        // goes unlogged.
        if (!scroll) return;
        if (auto direction = text(object, "direction")) applyDirection(scroll, *direction);
        if (auto inner = size(object, "innerSize")) scroll->setInnerContainerSize(*inner);
        if (auto bounce = boolean(object, "bounce")) scroll->setBounceEnabled(*bounce);
        // Read for any scroll view, so a wrong type is logged for all of them, but applied just to
        // list views.
        if (auto margin = real(object, "itemsMargin"))
            if (auto* list = dynamic_cast<ui::ListView*>(scroll)) list->setItemsMargin(*margin);
    }

    // The match is case-sensitive. Any other word is logged and leaves the direction as it was.
    void applyDirection(ui::ScrollView* scroll, const std::string& direction) const
    {
        using Direction = ui::ScrollView::Direction;
        if (direction == "vertical")
            scroll->setDirection(Direction::VERTICAL);
        else if (direction == "horizontal")
            scroll->setDirection(Direction::HORIZONTAL);
        else if (direction == "both")
            scroll->setDirection(Direction::BOTH);
        else
            badField("direction");
    }

    void addChildren(Node* parent, const Json& object, int depth)
    {
        const Json* children = field(object, "children");
        if (!children) return;
        if (!children->IsArray()) {
            badField("children");
            return;
        }
        for (const Json& entry : children->GetArray()) {
            // Entries that are not objects are skipped without using up the node count, and their
            // siblings are still read.
            if (!entry.IsObject()) {
                badField("children");
                continue;
            }
            // z is read here and not in applyNodeFields, because it belongs to the attachment to
            // the parent. A missing z counts as 0. Children are attached in array order.
            Node* child = build(entry, depth + 1);
            if (child) attach(parent, child, integer(entry, "z").value_or(0));
        }
    }

    // List views take widget children as items (page views as pages); other parents plain.
    static void attach(Node* parent, Node* child, int z)
    {
        auto* widget = dynamic_cast<Widget*>(child);
        // Page views are tested first, so a parent that matched both types would get a page. A
        // child that is not a widget falls through to addChild even under these parents.
        if (auto* pages = dynamic_cast<ui::PageView*>(parent); pages && widget)
            pages->addPage(widget);
        else if (auto* list = dynamic_cast<ui::ListView*>(parent); list && widget)
            list->pushBackCustomItem(widget);
        else {
            parent->addChild(child, z);
            return;
        }
        // addPage and pushBackCustomItem are given no order, so it is set once the child is in
        // place.
        child->setLocalZOrder(z);
    }

    // A reference, so the builder must not outlive the string it was given.
    const std::string& path_;
    // Shared by the whole recursion, which makes the limit one per file and not one per branch.
    int built_ = 0;
    bool limitLogged_ = false;
};

// The "root" object of a well-formed file, or nullptr.
const Json* rootOf(const rapidjson::Document& document)
{
    // FindMember may only be called on an object, so this test has to come first.
    if (!document.IsObject()) return nullptr;
    auto format = document.FindMember("format");
    auto version = document.FindMember("version");
    auto root = document.FindMember("root");
    if (format == document.MemberEnd() || !format->value.IsString() ||
        format->value.GetString() != std::string(kFormat))
        return nullptr;
    // The version has to be written as an integer: 1 passes, while 1.0 is parsed as a double and
    // refused.
    if (version == document.MemberEnd() || !version->value.IsInt() || version->value.GetInt() != kVersion)
        return nullptr;
    if (root == document.MemberEnd() || !root->value.IsObject()) return nullptr;
    // Points into the document, which the caller must keep alive while it uses the result.
    return &root->value;
}

} // namespace

Node* LayoutReader::load(const std::string& path)
{
    FileUtils* files = FileUtils::getInstance();
    // Tested before reading, so a missing file and a malformed one give different log lines.
    if (path.empty() || !files->isFileExist(path)) {
        log("missing asset: %s", path.c_str());
        return Node::create();
    }
    return loadFromText(files->getStringFromFile(path), path);
}

Node* LayoutReader::loadFromText(const std::string& text, const std::string& name)
{
    rapidjson::Document document;
    // Iterative parsing keeps deep nesting off the stack; encodings are checked.
    document.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(text.data(), text.size());
    // The root is looked up only after a clean parse.
    const Json* root = document.HasParseError() ? nullptr : rootOf(document);
    if (!root) {
        log("bad asset: %s", name.c_str());
        return Node::create();
    }
    // The temporary builder lives until this statement ends, and document and name outlast it, so
    // the pointers and the reference it works with stay valid.
    Node* node = LayoutBuilder(name).build(*root, 1);
    return node ? node : Node::create();
}

} // namespace engine
