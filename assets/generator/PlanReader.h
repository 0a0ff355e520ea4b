#pragma once

#include "Attributes.h"
#include "LineExpander.h"
#include "PackPlan.h"
#include "SourceLine.h"
#include "TableSet.h"

#include <map>
#include <string>
#include <vector>

namespace assetgen {

class Diagnostics;

// Turns pack source files into a PackPlan. Tables are read first from every file, so any file
// may use or extend any table; then every other directive is expanded and recorded. Files are
// read in the order added (the caller sorts them).
class PlanReader {
public:
    explicit PlanReader(Diagnostics& diagnostics) : diagnostics_(diagnostics), expander_(tables_, diagnostics) {}

    void addFile(const std::string& path, const std::string& displayName);
    PackPlan read();

private:
    using Bindings = LineExpander::Bindings;

    void readTables();
    void readDirective(const SourceLine& line);
    void dispatch(const std::string& text, const SourceLine& line, const Bindings& bindings);

    void picture(const Attributes& a, const std::string& where);
    void sheet(const Attributes& a, const std::string& where);
    void frame(const Attributes& a, const std::string& where);
    void sound(const Attributes& a, const std::string& where);
    void languages(const Attributes& a, const std::string& where);
    void text(const std::string& rest, const std::string& where);
    void font(const Attributes& a, const std::string& where);
    void skeleton(const Attributes& a, const std::string& where);
    void particle(const Attributes& a, const std::string& where);
    void layout(const Attributes& a, const SourceLine& line, const Bindings& bindings);
    void numbered(const Attributes& a, const SourceLine& line, const Bindings& bindings);
    void file(const Attributes& a, const std::string& where);
    void manifest(const Attributes& a, const std::string& where);

    std::vector<LayoutNode> layoutNodes(const SourceLine& line, const Bindings& bindings);
    void attachFrames();
    // Records `path` as declared; false when it already was (an error unless `repeatable` and
    // of the same kind, where the caller compares the two declarations).
    bool claim(const std::string& kind, const std::string& path, const std::string& where, bool repeatable = false);
    bool expectWords(const Attributes& a, size_t count, const std::string& usage, const std::string& where);
    bool knownKeys(const Attributes& a, const std::vector<std::string>& known, const std::string& where);
    bool colorOf(const Attributes& a, const std::string& name, Rgba& out, const std::string& where);
    // Reads "opaque=X,Y,W,H" into `item` (its size already read); false, reported, when bad.
    bool opaqueOf(const Attributes& a, PictureSpec& item, const std::string& where);

    Diagnostics& diagnostics_;
    TableSet tables_;
    LineExpander expander_;
    std::vector<SourceLine> lines_;
    PackPlan plan_;
    // Frames by sheet property list, collected before the sheets are known.
    std::map<std::string, std::vector<FrameSpec>> frames_;
    // Output path -> "kind (where)" of every declared asset, for duplicate checks.
    std::map<std::string, std::string> claimed_;
};

} // namespace assetgen
