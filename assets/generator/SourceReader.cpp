/*
 * Turns source text into a tree in two passes: the first strips the text to a flat list of lines
 * with their indents, the second nests that list recursively. Errors go to the diagnostics and
 * reading continues with the remaining lines, so one run can report several. The caller therefore
 * has to check the diagnostics, since a returned tree may lack lines.
 */
#include "SourceReader.h"

#include "Diagnostics.h"

#include <fstream>
#include <sstream>

namespace assetgen {

namespace {

struct FlatLine {
    size_t indent;
    SourceLine line;
};

std::vector<FlatLine> flatLines(const std::string& text, const std::string& name, Diagnostics& diagnostics)
{
    std::vector<FlatLine> lines;
    std::istringstream in(text);
    std::string raw;
    // The count advances on skipped lines too, so `where` matches the line number in the file.
    for (int number = 1; std::getline(in, raw); ++number) {
        // Without this, a blank line ending in CR LF would hold "\r" and count as text.
        if (!raw.empty() && raw.back() == '\r') {
            raw.pop_back();
        }
        const std::string where = name + ":" + std::to_string(number);
        const size_t first = raw.find_first_not_of(' ');
        // A "#" further along a line is kept as part of its text.
        if (first == std::string::npos || raw[first] == '#') {
            continue;
        }
        if (raw[first] == '\t') {
            diagnostics.error(where, "indent with spaces, not tabs");
            continue;
        }
        const size_t last = raw.find_last_not_of(" \t");
        lines.push_back(FlatLine{first, SourceLine{raw.substr(first, last - first + 1), where, {}}});
    }
    return lines;
}

// Builds the siblings in [begin, end) that share the indent of lines[begin]; deeper lines
// become children of the line before them.
std::vector<SourceLine> build(std::vector<FlatLine>& lines, size_t begin, size_t end, Diagnostics& diagnostics)
{
    std::vector<SourceLine> siblings;
    const size_t indent = lines[begin].indent;
    size_t i = begin;
    while (i < end) {
        // Deeper lines were taken as children below, so a mismatch here is a shallower line. With
        // indents 0, 4, 2 the last line belongs under the first but does not match its sibling at
        // 4, so it is reported and dropped.
        if (lines[i].indent != indent) {
            diagnostics.error(lines[i].line.where, "indentation does not match any line above");
            ++i;
            continue;
        }
        size_t next = i + 1;
        while (next < end && lines[next].indent > indent) {
            ++next;
        }
        SourceLine line = std::move(lines[i].line);
        if (next > i + 1) {
            line.children = build(lines, i + 1, next, diagnostics);
        }
        siblings.push_back(std::move(line));
        i = next;
    }
    return siblings;
}

} // namespace

std::vector<SourceLine> SourceReader::read(const std::string& path, const std::string& displayName,
                                           Diagnostics& diagnostics)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        diagnostics.error(displayName, "cannot read the file");
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), displayName, diagnostics);
}

std::vector<SourceLine> SourceReader::parse(const std::string& text, const std::string& displayName,
                                            Diagnostics& diagnostics)
{
    std::vector<FlatLine> lines = flatLines(text, displayName, diagnostics);
    // build() reads the indent of its first line, so it must not get an empty range.
    if (lines.empty()) {
        return {};
    }
    if (lines.front().indent != 0) {
        // Building still goes on, with this indent as the top level; any shallower line after it
        // is reported as well.
        diagnostics.error(lines.front().line.where, "the first line must not be indented");
    }
    return build(lines, 0, lines.size(), diagnostics);
}

} // namespace assetgen
