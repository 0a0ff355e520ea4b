/*
 * Builds a tree of typed values and writes it out as an XML property list. Each factory sets the
 * kind and the one field that belongs to it, and write() reads only that field. Dictionaries grow
 * through set() and keep keys and values in two parallel vectors, so output follows the order in
 * which keys were first set. document() adds the fixed header and footer around the recursive
 * write().
 */
#include "PlistValue.h"

#include "TextValue.h"

#include <cstdio>

namespace assetgen {

namespace {

// Works character by character, so the "&" of an entity just added is not escaped again. Quotes
// may stay, as the text goes between tags and not into attributes.
std::string escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c; break;
        }
    }
    return out;
}

void indent(std::string& out, int depth) { out.append(static_cast<size_t>(depth) * 4, ' '); }

} // namespace

PlistValue PlistValue::string(std::string text)
{
    PlistValue v(Kind::STRING);
    v.text_ = std::move(text);
    return v;
}

PlistValue PlistValue::integer(int64_t value)
{
    PlistValue v(Kind::INTEGER);
    v.integer_ = value;
    return v;
}

PlistValue PlistValue::real(double value)
{
    PlistValue v(Kind::REAL);
    v.real_ = value;
    return v;
}

PlistValue PlistValue::boolean(bool value)
{
    PlistValue v(Kind::BOOLEAN);
    v.boolean_ = value;
    return v;
}

PlistValue PlistValue::dict() { return PlistValue(Kind::DICT); }

PlistValue PlistValue::inferred(const std::string& text)
{
    // Text not recognised as a boolean or number becomes a string, after unquoted() has been
    // applied.
    switch (TextValue::kindOf(text)) {
    case TextValue::Kind::BOOLEAN: return boolean(text == "true");
    case TextValue::Kind::INTEGER: return integer(std::stoll(text));
    case TextValue::Kind::REAL: return real(std::stod(text));
    default: return string(TextValue::unquoted(text));
    }
}

PlistValue& PlistValue::set(const std::string& key, PlistValue value)
{
    // Setting an existing key replaces its value in place, so keys stay unique and the order does
    // not change. The returned reference allows chained calls.
    for (size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i] == key) {
            items_[i] = std::move(value);
            return *this;
        }
    }
    keys_.push_back(key);
    items_.push_back(std::move(value));
    return *this;
}

std::string PlistValue::document() const
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                      "<plist version=\"1.0\">\n";
    write(out, 0);
    out += "</plist>\n";
    return out;
}

void PlistValue::write(std::string& out, int depth) const
{
    indent(out, depth);
    switch (kind_) {
    case Kind::STRING: out += "<string>" + escaped(text_) + "</string>\n"; return;
    case Kind::INTEGER: out += "<integer>" + std::to_string(integer_) + "</integer>\n"; return;
    case Kind::REAL: out += "<real>" + TextValue::number(real_) + "</real>\n"; return;
    case Kind::BOOLEAN: out += boolean_ ? "<true/>\n" : "<false/>\n"; return;
    case Kind::DICT:
        out += "<dict>\n";
        // Key and value go one level deeper. At depth 0 the key gets 4 spaces, the nested write()
        // indents its own value by the same 4, and the closing tag returns to 0.
        for (size_t i = 0; i < items_.size(); ++i) {
            indent(out, depth + 1);
            out += "<key>" + escaped(keys_[i]) + "</key>\n";
            items_[i].write(out, depth + 1);
        }
        indent(out, depth);
        out += "</dict>\n";
        return;
    }
}

} // namespace assetgen
