/*
 * Builds a pugixml document from a ValueMap and returns it as UTF-8 text. The public method adds
 * the declaration, the DOCTYPE and the plist element; then writeDict and writeValue call each
 * other, appending elements under the parent node they are given. Text is set as it is, and
 * pugixml escapes it when the document is saved.
 */
#include "PlistWriter.h"

#include <pugixml.hpp>

#include <sstream>

namespace engine {

namespace {

void writeValue(const Value& value, pugi::xml_node parent);

void writeDict(const ValueMap& map, pugi::xml_node dict)
{
    for (const auto& [key, value] : map) {
        // Tested before the key is appended, because a key element needs a value element right
        // after it.
        if (value.isNull()) {
            continue;
        }
        dict.append_child("key").text().set(key.c_str());
        writeValue(value, dict);
    }
}

void writeValue(const Value& value, pugi::xml_node parent)
{
    switch (value.getType()) {
    case Value::Type::BOOLEAN: parent.append_child(value.asBool() ? "true" : "false"); break;
    case Value::Type::INTEGER: parent.append_child("integer").text().set(value.asString().c_str()); break;
    case Value::Type::FLOAT:
    case Value::Type::DOUBLE: parent.append_child("real").text().set(value.asString().c_str()); break;
    case Value::Type::STRING: parent.append_child("string").text().set(value.asString().c_str()); break;
    case Value::Type::VECTOR: {
        pugi::xml_node array = parent.append_child("array");
        // A null item appends nothing, so 1, null, 2 is written as two elements.
        for (const Value& item : value.asValueVector()) {
            writeValue(item, array);
        }
        break;
    }
    case Value::Type::MAP: writeDict(value.asValueMap(), parent.append_child("dict")); break;
    case Value::Type::NONE: break;
    }
}

} // namespace

std::string PlistWriter::write(const ValueMap& map)
{
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("UTF-8");
    document.append_child(pugi::node_doctype)
        .set_value("plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                   "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
    pugi::xml_node plist = document.append_child("plist");
    plist.append_attribute("version").set_value("1.0");
    writeDict(map, plist.append_child("dict"));
    std::ostringstream out;
    // The document already holds a declaration node, so saving does not add a second one.
    document.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

} // namespace engine
