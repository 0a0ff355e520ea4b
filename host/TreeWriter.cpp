/*
 * Dumps a node and everything below it as indented JSON, one object per node, by recursing through
 * the children in the order the engine lists them.
 */
#include "TreeWriter.h"

#include "Trace.h"

#include "engine/Node.h"
#include "engine/Sprite.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

void writeNode(const engine::Node* node, Writer& out)
{
    out.StartObject();
    out.Key("class");
    // A plain scene shows its first child's class here, and that child then appears again as an
    // object of its own under "children".
    out.String(Trace::className(node).c_str());
    out.Key("name");
    out.String(node->getName().c_str());
    out.Key("tag");
    out.Int(node->getTag());
    out.Key("position");
    out.StartArray();
    out.Double(node->getPositionX());
    out.Double(node->getPositionY());
    out.EndArray();
    out.Key("size");
    out.StartArray();
    out.Double(node->getContentSize().width);
    out.Double(node->getContentSize().height);
    out.EndArray();
    out.Key("visible");
    out.Bool(node->isVisible());
    out.Key("opacity");
    out.Int(node->getOpacity());
    // Only sprites and classes derived from them get a "picture" field, so readers must expect it
    // to be absent.
    if (auto* sprite = dynamic_cast<const engine::Sprite*>(node)) {
        out.Key("picture");
        out.String(sprite->getTextureKey().c_str());
    }
    out.Key("children");
    out.StartArray();
    for (const engine::Node* child : node->getChildren()) writeNode(child, out);
    out.EndArray();
    out.EndObject();
}

} // namespace

std::string TreeWriter::toJson(const engine::Node* root)
{
    rapidjson::StringBuffer buffer;
    Writer out(buffer);
    // A null root still gives valid JSON, the text "null" and a newline.
    if (root)
        writeNode(root, out);
    else
        out.Null();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}
