/*
 * Turns the stored source lines into one plan in two passes: tables first, then every other
 * directive, which is expanded and sent by its first word to a handler. Handlers check a line,
 * report what is wrong to the shared diagnostics and leave the bad item out, so one run can gather
 * many errors. Output paths pass through claim(), whose map spans the asset kinds, so a picture
 * and a sound cannot share a path. Frames wait in their own map and join their sheets after the
 * last line, so a frame may come before its sheet. Add the files first and call read() once, since
 * it moves the plan out.
 */
#include "PlanReader.h"

#include "Diagnostics.h"
#include "Palette.h"
#include "SourceReader.h"
#include "TextValue.h"

#include <algorithm>
#include <cstdlib>

namespace assetgen {

namespace {

// Strips spaces only, so a tab counts as text. A string of nothing but spaces becomes "".
std::string trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return "";
    }
    const size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// Empty pieces are kept, so the result has at least one item: "a,,b" gives "a", "" and "b", and ""
// gives one empty string. Callers that need real names must test for empty items.
std::vector<std::string> splitOn(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        // For the last piece `at` is npos, and the huge count that results is cut by substr to the
        // end of the text.
        parts.push_back(trimmed(text.substr(start, at - start)));
        if (at == std::string::npos) {
            return parts;
        }
        start = at + 1;
    }
}

// The first word of a line and the rest after it.
std::pair<std::string, std::string> firstWord(const std::string& text)
{
    // "sound a.wav 2" gives "sound" and "a.wav 2"; a lone word gives an empty rest.
    const size_t space = text.find(' ');
    if (space == std::string::npos) {
        return {text, ""};
    }
    return {text.substr(0, space), trimmed(text.substr(space + 1))};
}

// Items of a table line and of its indented continuation lines.
std::vector<std::string> tableItems(const std::vector<std::string>& words, const SourceLine& line)
{
    // Skips the directive word and the table name. The caller has checked that both are there;
    // with fewer than two words this iterator would pass the end.
    std::vector<std::string> items(words.begin() + 2, words.end());
    for (const SourceLine& child : line.children) {
        const Attributes more = Attributes::parse(child.text);
        items.insert(items.end(), more.words().begin(), more.words().end());
    }
    return items;
}

// Names are not compared, because the caller has already matched them.
bool sameFrame(const FrameSpec& a, const FrameSpec& b)
{
    return a.width == b.width && a.height == b.height && a.color == b.color;
}

} // namespace

// Only stores the lines. Nothing is interpreted before read(), which lets a table in the last file
// serve a line in the first.
void PlanReader::addFile(const std::string& path, const std::string& displayName)
{
    std::vector<SourceLine> lines = SourceReader::read(path, displayName, diagnostics_);
    for (SourceLine& line : lines) {
        lines_.push_back(std::move(line));
    }
}

PackPlan PlanReader::read()
{
    // Must finish before the first expansion, because the expander was constructed on tables_ and
    // a directive may use a table that stands further down.
    readTables();
    for (const SourceLine& line : lines_) {
        readDirective(line);
    }
    // These two steps wait for the last directive: only then are all sheets and frames known, and
    // all languages, rows and aliases recorded.
    attachFrames();
    plan_.languages.finish(diagnostics_);
    // plan_ is a member, so without the move it would be copied. The reader's own plan is left
    // moved-from.
    return std::move(plan_);
}

void PlanReader::readTables()
{
    for (const SourceLine& line : lines_) {
        const Attributes a = Attributes::parse(line.text);
        // A line without plain words falls back to its whole text, so words()[0] is never read
        // from an empty list.
        const std::string& kind = a.words().empty() ? line.text : a.words()[0];
        if (kind != "table" && kind != "extend") {
            continue;
        }
        // The name is the only word needed on the line itself, since items may come from the
        // indented lines alone.
        if (a.words().size() < 2 || !a.pairs().empty()) {
            diagnostics_.error(line.where, kind + " needs a name and plain items");
            continue;
        }
        const std::vector<std::string> items = tableItems(a.words(), line);
        if (kind == "table") {
            tables_.define(a.words()[1], items, line.where, diagnostics_);
        } else {
            tables_.extend(a.words()[1], items, line.where);
        }
    }
    // Checked after the loop and not at each extend line, so an extension may come before the
    // table it names.
    tables_.checkExtensions(diagnostics_);
}

void PlanReader::readDirective(const SourceLine& line)
{
    // Looks at the unexpanded line, because table lines were used up by the first pass and must
    // not reach the expander or be reported as unknown directives.
    const std::string kind = firstWord(line.text).first;
    if (kind == "table" || kind == "extend") {
        return;
    }
    // A directive starts with no bindings. Each expansion is dispatched by itself with its own
    // bindings, but all of them share the line's indented children.
    for (const LineExpander::Expansion& e : expander_.expand(line.text, {}, line.where)) {
        dispatch(e.text, line, e.bindings);
    }
}

void PlanReader::dispatch(const std::string& text, const SourceLine& line, const Bindings& bindings)
{
    using Simple = void (PlanReader::*)(const Attributes&, const std::string&);
    // Holds the directives that need only attributes and a location. Adding one of that sort takes
    // a handler and an entry here; one that reads indented lines needs a branch below, as layout
    // and numbered have.
    static const std::map<std::string, Simple> kSimple = {
        {"picture", &PlanReader::picture},   {"sheet", &PlanReader::sheet},         {"frame", &PlanReader::frame},
        {"sound", &PlanReader::sound},       {"languages", &PlanReader::languages}, {"font", &PlanReader::font},
        {"skeleton", &PlanReader::skeleton}, {"particle", &PlanReader::particle},   {"file", &PlanReader::file},
        {"manifest", &PlanReader::manifest}};

    const auto [kind, rest] = firstWord(text);
    // Handled before Attributes::parse because the text handler splits the raw rest itself at "|"
    // or "=".
    if (kind == "text") {
        // The parameter `text` hides the method of that name, hence the explicit this.
        this->text(rest, line.where);
        return;
    }
    const Attributes a = Attributes::parse(rest);
    if (kind == "layout") {
        layout(a, line, bindings);
        return;
    }
    if (kind == "numbered") {
        numbered(a, line, bindings);
        return;
    }
    const auto simple = kSimple.find(kind);
    if (simple == kSimple.end()) {
        diagnostics_.error(line.where, "unknown directive '" + kind + "'");
        return;
    }
    // One check for all handlers in the map: they never see the children, so indented lines would
    // otherwise vanish without a message.
    if (!line.children.empty()) {
        diagnostics_.error(line.where, kind + " takes no indented lines");
        return;
    }
    (this->*simple->second)(a, line.where);
}

void PlanReader::picture(const Attributes& a, const std::string& where)
{
    PictureSpec item;
    // The word count is tested first, and the later steps index words() relying on it.
    if (!expectWords(a, 2, "picture PATH WxH [color=RRGGBB[AA]] [label=TEXT|none] [kind=lineart] [opaque=X,Y,W,H]",
                     where) ||
        !knownKeys(a, {"color", "label", "kind", "opaque"}, where)) {
        return;
    }
    if (a.has("kind") && a.get("kind") != "lineart") {
        diagnostics_.error(where, "unknown picture kind '" + a.get("kind") + "' (expected lineart)");
        return;
    }
    item.lineArt = a.has("kind");
    if (!TextValue::size(a.words()[1], item.width, item.height)) {
        diagnostics_.error(where, "bad size '" + a.words()[1] + "' (expected WxH)");
        return;
    }
    // Size and lineArt must be set by now: opaqueOf tests the rectangle against the size and
    // refuses one on line art.
    if (!colorOf(a, a.words()[0], item.color, where) || !opaqueOf(a, item, where)) {
        return;
    }
    item.path = a.words()[0];
    // Without label= the picture shows its own path. "none" ends up as an empty label, for which
    // PictureMaker draws no text.
    item.label = a.get("label", item.path);
    if (item.label == "none") {
        item.label.clear();
    }
    item.where = where;
    // Claimed only after every check, so a rejected line does not reserve its path.
    if (claim("picture", item.path, where, true)) {
        plan_.pictures.push_back(item);
        return;
    }
    // Reached for a repeat and for a clash with another kind. A clash was reported by claim() and
    // normally matches no picture here. A repeat is compared by resolved values, so writing label=
    // with the path itself equals leaving it out; an identical repeat is dropped silently.
    for (const PictureSpec& old : plan_.pictures) {
        if (old.path == item.path && (old.width != item.width || old.height != item.height || old.color != item.color ||
                                      old.label != item.label || old.lineArt != item.lineArt ||
                                      old.opaqueX != item.opaqueX || old.opaqueY != item.opaqueY ||
                                      old.opaqueWidth != item.opaqueWidth || old.opaqueHeight != item.opaqueHeight)) {
            diagnostics_.error(where, "picture '" + item.path + "' differs from " + old.where);
        }
    }
}

// Without the key the rectangle keeps the defaults of PictureSpec and the call succeeds.
bool PlanReader::opaqueOf(const Attributes& a, PictureSpec& item, const std::string& where)
{
    if (!a.has("opaque")) {
        return true;
    }
    const std::vector<double> numbers = TextValue::numbers(a.get("opaque"));
    // The round trip through int rejects fractions: 1.5 becomes 1 and no longer matches. Zero
    // passes here, which is right for X and Y; zero width or height is refused further down.
    const bool whole = numbers.size() == 4 && std::all_of(numbers.begin(), numbers.end(), [](double n) {
                           return n >= 0 && n == static_cast<double>(static_cast<int>(n));
                       });
    if (!whole || item.lineArt) {
        diagnostics_.error(where, "bad opaque '" + a.get("opaque") + "' (expected X,Y,W,H in pixels, not with kind=)");
        return false;
    }
    item.opaqueX = static_cast<int>(numbers[0]);
    item.opaqueY = static_cast<int>(numbers[1]);
    item.opaqueWidth = static_cast<int>(numbers[2]);
    item.opaqueHeight = static_cast<int>(numbers[3]);
    // Touching the edge is allowed. In a 64x64 picture 32,0,32,64 passes, as 32 + 32 is 64, while
    // 33,0,32,64 reaches 65 and is refused.
    if (item.opaqueWidth < 1 || item.opaqueHeight < 1 || item.opaqueX + item.opaqueWidth > item.width ||
        item.opaqueY + item.opaqueHeight > item.height) {
        diagnostics_.error(where, "opaque rectangle '" + a.get("opaque") + "' is empty or leaves the picture");
        return false;
    }
    return true;
}

void PlanReader::sheet(const Attributes& a, const std::string& where)
{
    if (!expectWords(a, 2, "sheet PLIST TEXTURE", where) || !knownKeys(a, {}, where)) {
        return;
    }
    // Several modes may declare a sheet they share, as long as they agree on its texture.
    for (const SheetSpec& old : plan_.sheets) {
        if (old.plist != a.words()[0]) {
            continue;
        }
        if (old.texture != a.words()[1]) {
            diagnostics_.error(where, "sheet '" + old.plist + "' differs from " + old.where);
        }
        return;
    }
    // Agreeing repeats have returned above, so neither claim is repeatable. Claiming the texture
    // as well keeps two sheets from writing the same image, or a picture from taking its path.
    if (!claim("sheet", a.words()[0], where) || !claim("sheet texture", a.words()[1], where)) {
        return;
    }
    // The frame list starts empty and is filled by attachFrames().
    plan_.sheets.push_back(SheetSpec{a.words()[0], a.words()[1], {}, where});
}

void PlanReader::frame(const Attributes& a, const std::string& where)
{
    FrameSpec item;
    if (!expectWords(a, 3, "frame PLIST NAME WxH [color=RRGGBB[AA]]", where) || !knownKeys(a, {"color"}, where)) {
        return;
    }
    if (!TextValue::size(a.words()[2], item.width, item.height)) {
        diagnostics_.error(where, "bad size '" + a.words()[2] + "' (expected WxH)");
        return;
    }
    item.name = a.words()[1];
    item.where = where;
    if (!colorOf(a, item.name, item.color, where)) {
        return;
    }
    // Looked up only after all checks, because operator[] creates the entry. A new list is empty,
    // so the loop finds nothing and the frame is added; attachFrames() relies on no list staying
    // empty.
    std::vector<FrameSpec>& frames = frames_[a.words()[0]];
    // Names need to be unique only within one sheet, so frames do not go through claim(). A repeat
    // with equal size and colour is ignored.
    for (const FrameSpec& old : frames) {
        if (old.name == item.name) {
            if (!sameFrame(old, item)) {
                diagnostics_.error(where, "frame '" + item.name + "' differs from " + old.where);
            }
            return;
        }
    }
    frames.push_back(item);
}

void PlanReader::sound(const Attributes& a, const std::string& where)
{
    if (!expectWords(a, 2, "sound PATH SECONDS", where) || !knownKeys(a, {}, where)) {
        return;
    }
    // atof gives 0 for text that does not start with a number, so the test below catches both such
    // text and lengths of zero or less.
    const double seconds = std::atof(a.words()[1].c_str());
    if (seconds <= 0) {
        diagnostics_.error(where, "sound length must be a positive number of seconds");
        return;
    }
    if (claim("sound", a.words()[0], where, true)) {
        plan_.sounds.push_back(SoundSpec{a.words()[0], seconds, where});
        return;
    }
    // Compares the parsed numbers, so "1" and "1.0" agree.
    for (const SoundSpec& old : plan_.sounds) {
        if (old.path == a.words()[0] && old.seconds != seconds) {
            diagnostics_.error(where, "sound '" + old.path + "' differs from " + old.where);
        }
    }
}

void PlanReader::languages(const Attributes& a, const std::string& where)
{
    // The number of IDs is open, so expectWords(), which wants an exact count, does not fit here.
    if (a.words().size() < 2 || !knownKeys(a, {}, where)) {
        diagnostics_.error(where, "usage: languages FOLDER ID...");
        return;
    }
    const std::vector<std::string> ids(a.words().begin() + 1, a.words().end());
    plan_.languages.setLanguages(a.words()[0], ids, where, diagnostics_);
    for (const std::string& id : ids) {
        // Comes after setLanguages, which hands over the folder. The result is not needed: claim()
        // reports a clash itself, and no list entry depends on it.
        claim("language", plan_.languages.path(id), where);
    }
}

void PlanReader::text(const std::string& rest, const std::string& where)
{
    // A "|" anywhere makes the line a row, and "=" is then ordinary text. Without one it must be
    // an alias with exactly one "=", so "A = B = C" splits into three pieces and is refused.
    if (rest.find('|') == std::string::npos) {
        const std::vector<std::string> alias = splitOn(rest, '=');
        if (alias.size() != 2 || alias[0].empty() || alias[1].empty()) {
            diagnostics_.error(where, "usage: text KEY | TEXT | TEXT ... or text KEY = OTHER");
            return;
        }
        plan_.languages.addAlias(alias[0], alias[1], where);
        return;
    }
    // "ok | Yes | Ja" gives the key "ok" and the cells "Yes" and "Ja". An empty cell between two
    // bars stays in the list, so later cells keep their positions.
    std::vector<std::string> cells = splitOn(rest, '|');
    const std::string key = cells.front();
    cells.erase(cells.begin());
    if (key.empty() || key.find(' ') != std::string::npos) {
        diagnostics_.error(where, "bad text key '" + key + "'");
        return;
    }
    plan_.languages.addRow(key, cells, where, diagnostics_);
}

void PlanReader::font(const Attributes& a, const std::string& where)
{
    FontSpec item;
    if (!expectWords(a, 1, "font PATH unit=N languages=ID,... [fill=RRGGBB]", where) ||
        !knownKeys(a, {"unit", "languages", "fill"}, where)) {
        return;
    }
    item.path = a.words()[0];
    // Text that is not a number becomes 0 and is refused by the range check below.
    item.unit = std::atoi(a.get("unit", "4").c_str());
    item.languages = splitOn(a.get("languages"), ',');
    item.where = where;
    // The colour derived from the path is the fallback; fill= overwrites it.
    item.fill = Palette::forName(item.path);
    if (a.has("fill") && !Palette::parse(a.get("fill"), item.fill)) {
        diagnostics_.error(where, "bad colour '" + a.get("fill") + "'");
        return;
    }
    if (item.unit < 1 || item.unit > 16) {
        diagnostics_.error(where, "font unit must be 1 to 16");
        return;
    }
    if (claim("font", item.path, where)) {
        plan_.fonts.push_back(item);
    }
}

void PlanReader::skeleton(const Attributes& a, const std::string& where)
{
    SkeletonSpec item;
    if (!expectWords(a, 2, "skeleton BASE WxH skins=A,B animations=A,B:SECONDS [duration=S]", where) ||
        !knownKeys(a, {"skins", "animations", "duration"}, where)) {
        return;
    }
    if (!TextValue::size(a.words()[1], item.width, item.height)) {
        diagnostics_.error(where, "bad size '" + a.words()[1] + "' (expected WxH)");
        return;
    }
    item.base = a.words()[0];
    item.where = where;
    item.skins = splitOn(a.get("skins", "default"), ',');
    // Applies to animations without a time of their own: with "animations=idle,run:0.5
    // duration=2", idle lasts 2 seconds and run 0.5.
    const double duration = std::atof(a.get("duration", "1").c_str());
    for (const std::string& entry : splitOn(a.get("animations"), ',')) {
        const size_t colon = entry.find(':');
        const double seconds = colon == std::string::npos ? duration : std::atof(entry.c_str() + colon + 1);
        // splitOn() returns at least one item, so an empty animation list arrives here as one
        // empty entry and is reported. A single bad entry rejects the whole skeleton.
        if (entry.empty() || seconds <= 0) {
            diagnostics_.error(where, "bad animation '" + entry + "'");
            return;
        }
        // Without a colon the count is npos, which takes the whole entry as the name.
        item.animations.emplace_back(entry.substr(0, colon), seconds);
    }
    if (claim("skeleton", item.base, where)) {
        plan_.skeletons.push_back(item);
    }
}

void PlanReader::particle(const Attributes& a, const std::string& where)
{
    if (!expectWords(a, 1, "particle PATH [key=value ...]", where)) {
        return;
    }
    // Keys are not checked here; all pairs go into the plan as written.
    if (claim("particle", a.words()[0], where)) {
        plan_.particles.push_back(ParticleSpec{a.words()[0], a.pairs(), where});
    }
}

void PlanReader::layout(const Attributes& a, const SourceLine& line, const Bindings& bindings)
{
    if (!expectWords(a, 1, "layout PATH, then one indented root node", line.where) || !knownKeys(a, {}, line.where)) {
        return;
    }
    std::vector<LayoutNode> roots;
    for (const SourceLine& child : line.children) {
        // A single indented line may expand to several nodes, so the roots are counted after
        // expansion and not by the number of lines.
        for (LayoutNode& node : layoutNodes(child, bindings)) {
            roots.push_back(std::move(node));
        }
    }
    if (roots.size() != 1) {
        diagnostics_.error(line.where, "a layout needs exactly one root node");
        return;
    }
    if (claim("layout", a.words()[0], line.where)) {
        plan_.layouts.push_back(LayoutSpec{a.words()[0], std::move(roots.front()), line.where});
    }
}

// Recurses once for each expansion of a line, passing that expansion's bindings down so that
// nested lines can use them. If a line expands to 3 nodes and its child line to 2, each of the 3
// gets its own 2 children. Results keep source order.
std::vector<LayoutNode> PlanReader::layoutNodes(const SourceLine& line, const Bindings& bindings)
{
    std::vector<LayoutNode> nodes;
    for (const LineExpander::Expansion& e : expander_.expand(line.text, bindings, line.where)) {
        const Attributes a = Attributes::parse(e.text);
        if (a.words().size() != 1) {
            diagnostics_.error(line.where, "a node line is KIND key=value ...");
            // Skips this node with everything under it; its siblings are still read, so their
            // errors show up in the same run.
            continue;
        }
        LayoutNode node{a.words()[0], a.pairs(), {}, line.where};
        for (const SourceLine& child : line.children) {
            for (LayoutNode& grandChild : layoutNodes(child, e.bindings)) {
                node.children.push_back(std::move(grandChild));
            }
        }
        nodes.push_back(std::move(node));
    }
    return nodes;
}

void PlanReader::numbered(const Attributes& a, const SourceLine& line, const Bindings& bindings)
{
    if (!expectWords(a, 1, "numbered PATH, then indented entry lines", line.where)) {
        return;
    }
    IndexedPlistSpec item{a.words()[0], {}, line.where};
    for (const SourceLine& child : line.children) {
        // Entries are stored in line order and, within a line, in expansion order. A bad one is
        // reported and left out while the rest are kept.
        for (const LineExpander::Expansion& e : expander_.expand(child.text, bindings, child.where)) {
            const Attributes entry = Attributes::parse(e.text);
            if (entry.words().size() != 1 || entry.words()[0] != "entry") {
                diagnostics_.error(child.where, "expected: entry key=value ...");
                continue;
            }
            item.entries.push_back(entry.pairs());
        }
    }
    if (claim("numbered", item.path, line.where)) {
        plan_.indexedPlists.push_back(std::move(item));
    }
}

void PlanReader::file(const Attributes& a, const std::string& where)
{
    // The order of the chain matters: words()[0] exists only once the count is right, and the path
    // is claimed only when the line has passed.
    if (expectWords(a, 2, "file PATH SOURCE", where) && knownKeys(a, {}, where) && claim("file", a.words()[0], where)) {
        plan_.copies.push_back(CopySpec{a.words()[0], a.words()[1], where});
    }
}

void PlanReader::manifest(const Attributes& a, const std::string& where)
{
    if (!expectWords(a, 1, "manifest PATH version=V config=JSONPATH remote=FOLDER/", where) ||
        !knownKeys(a, {"version", "config", "remote"}, where)) {
        return;
    }
    const std::string remote = a.get("remote");
    // The empty test has to come before back(), which needs at least one character.
    if (!a.has("version") || !a.has("config") || remote.empty() || remote.back() != '/') {
        diagnostics_.error(where, "manifest needs version=, config= and remote= (ending in /)");
        return;
    }
    if (claim("manifest", a.words()[0], where)) {
        plan_.manifests.push_back(ManifestSpec{a.words()[0], a.get("version"), a.get("config"), remote, where});
    }
}

void PlanReader::attachFrames()
{
    for (SheetSpec& sheet : plan_.sheets) {
        // A sheet without frames is no error and keeps its empty list.
        const auto found = frames_.find(sheet.plist);
        if (found != frames_.end()) {
            sheet.frames = std::move(found->second);
            // Whatever remains in the map afterwards belongs to no sheet. Leaving the moved-from
            // list behind would also break front() below.
            frames_.erase(found);
        }
    }
    // Gives one error for each unknown sheet, placed at its first frame, however many frames it
    // has.
    for (const auto& [plist, frames] : frames_) {
        diagnostics_.error(frames.front().where, "frames for undeclared sheet '" + plist + "'");
    }
}

// The first claim on a path stays in the map, so later messages point to it. False does not always
// mean an error was reported: for a permitted repeat the caller has to compare the declarations.
bool PlanReader::claim(const std::string& kind, const std::string& path, const std::string& where, bool repeatable)
{
    const auto found = claimed_.find(path);
    if (found == claimed_.end()) {
        claimed_[path] = kind + " (" + where + ")";
        return true;
    }
    // Including " (" makes the kind match as a whole: for "sheet" the 7 characters "sheet (" are
    // compared, which "sheet texture (" does not match.
    const bool sameKind = found->second.compare(0, kind.size() + 2, kind + " (") == 0;
    if (!sameKind || !repeatable) {
        diagnostics_.error(where, "'" + path + "' is already declared as " + found->second);
    }
    return false;
}

bool PlanReader::expectWords(const Attributes& a, size_t count, const std::string& usage, const std::string& where)
{
    if (a.words().size() != count) {
        diagnostics_.error(where, "usage: " + usage);
        return false;
    }
    return true;
}

// Reports every unknown key, not just the first, before failing.
bool PlanReader::knownKeys(const Attributes& a, const std::vector<std::string>& known, const std::string& where)
{
    const std::vector<std::string> unknown = a.unknownKeys(known);
    for (const std::string& key : unknown) {
        diagnostics_.error(where, "unknown key '" + key + "'");
    }
    return unknown.empty();
}

// Without color= the colour comes from `name`, for which pictures pass their path and frames their
// frame name.
bool PlanReader::colorOf(const Attributes& a, const std::string& name, Rgba& out, const std::string& where)
{
    if (!a.has("color")) {
        out = Palette::forName(name);
        return true;
    }
    if (!Palette::parse(a.get("color"), out)) {
        diagnostics_.error(where, "bad colour '" + a.get("color") + "' (expected RRGGBB or RRGGBBAA)");
        return false;
    }
    return true;
}

} // namespace assetgen
