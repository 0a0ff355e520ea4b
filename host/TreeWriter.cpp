/*
 * Walks a node tree depth first and writes it through a RapidJSON pretty writer into memory. Each
 * node becomes an object whose own fields come before its nested children, and toJson returns the
 * whole text with a line end. A null root gives the JSON value null.
 */
#include "TreeWriter.h"

#include "Trace.h"

#include "engine/Node.h"
#include "engine/Sprite.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <utf8.h>

#include <cmath>
#include <iterator>

namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

// JSON has no infinities nor NaN: a non-finite number is written as null.
void number(Writer& out, double value)
{
    // RapidJSON's Double fails on NaN or infinity without writing a number, which would leave the
    // array malformed.
    if (std::isfinite(value))
        out.Double(value);
    else
        out.Null();
}

// Text with every invalid UTF-8 sequence replaced by U+FFFD, so that the output stays JSON.
void text(Writer& out, const std::string& value)
{
    std::string valid;
    utf8::replace_invalid(value.begin(), value.end(), std::back_inserter(valid));
    out.String(valid.data(), static_cast<rapidjson::SizeType>(valid.size()));
}

// The node must not be null; toJson checks the root before calling.
void writeNode(const engine::Node* node, Writer& out)
{
    out.StartObject();
    out.Key("class");
    text(out, Trace::className(node));
    out.Key("name");
    text(out, node->getName());
    out.Key("tag");
    out.Int(node->getTag());
    out.Key("position");
    out.StartArray();
    number(out, node->getPositionX());
    number(out, node->getPositionY());
    out.EndArray();
    out.Key("size");
    out.StartArray();
    number(out, node->getContentSize().width);
    number(out, node->getContentSize().height);
    out.EndArray();
    out.Key("visible");
    out.Bool(node->isVisible());
    out.Key("opacity");
    out.Int(node->getOpacity());
    // Only sprites and classes derived from Sprite have the "picture" key; for other nodes it is
    // absent, not null.
    if (auto* sprite = dynamic_cast<const engine::Sprite*>(node)) {
        out.Key("picture");
        text(out, sprite->getTextureKey());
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
    if (root)
        writeNode(root, out);
    else
        out.Null();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}
