#include "PictureMaker.h"

#include "Palette.h"
#include "PathText.h"
#include "PixelFont.h"

#include <algorithm>

namespace assetgen {

namespace {

// Pieces between break points: after "/" and "_", before ".".
std::vector<std::string> labelParts(const std::string& label)
{
    std::vector<std::string> parts;
    std::string current;
    for (char c : label) {
        if (c == '.' && !current.empty()) {
            parts.push_back(current);
            current.clear();
        }
        current += c;
        if (c == '/' || c == '_') {
            parts.push_back(current);
            current.clear();
        }
    }
    if (!current.empty()) {
        parts.push_back(current);
    }
    return parts;
}

// Lines at `scale` if they fit the room (with no part split unless `allowSplit`).
bool layoutAt(const std::string& label, int scale, int roomX, int roomY, bool allowSplit,
              std::vector<std::string>& lines)
{
    const int perLine = (roomX + scale) / (PixelFont::kAdvance * scale);
    if (perLine < 1) {
        return false;
    }
    bool split = false;
    lines = PictureMaker::wrap(label, static_cast<size_t>(perLine), split);
    const int textHeight = static_cast<int>(lines.size()) * PixelFont::kLineHeight * scale - scale;
    return textHeight <= roomY && (allowSplit || !split);
}

// Largest scale (down to `smallest`) at which `label` fits; 0 when none does.
int fitScale(const std::string& label, int smallest, int roomX, int roomY, bool allowSplit,
             std::vector<std::string>& lines)
{
    for (int s = PictureMaker::kMaxScale; s >= smallest; --s) {
        if (layoutAt(label, s, roomX, roomY, allowSplit, lines)) {
            return s;
        }
    }
    return 0;
}

// Shorter forms of a path label, tried when the whole path would be too small to read: the
// file name, then the file name without its extension.
std::vector<std::string> shorterForms(const std::string& label)
{
    const std::string name = PathText::fileName(label);
    const std::string stem = PathText::stem(label);
    std::vector<std::string> forms;
    for (const std::string& form : {name, stem}) {
        if (!form.empty() && form != label && (forms.empty() || forms.back() != form)) {
            forms.push_back(form);
        }
    }
    return forms;
}

void drawLines(Canvas& canvas, const std::vector<std::string>& lines, int scale, Rgba colour)
{
    const int textHeight = static_cast<int>(lines.size()) * PixelFont::kLineHeight * scale - scale;
    int y = (canvas.height() - textHeight) / 2;
    for (const std::string& line : lines) {
        const int x = (canvas.width() - PixelFont::textWidth(line) * scale) / 2;
        canvas.drawText(x, y, line, scale, colour);
        y += PixelFont::kLineHeight * scale;
    }
}

// The label as large as it fits unbroken at a readable size (scale 2 or more); else a shorter
// form at such a size; else the label broken inside its parts, then at the smallest size, and
// clipped when even that does not fit.
void drawLabel(Canvas& canvas, int border, const std::string& label, Rgba colour)
{
    const int margin = border + 2;
    const int roomX = std::max(canvas.width() - 2 * margin, PixelFont::kAdvance);
    const int roomY = canvas.height() - 2 * margin;
    std::vector<std::string> lines;
    if (const int scale = fitScale(label, 2, roomX, roomY, false, lines)) {
        drawLines(canvas, lines, scale, colour);
        return;
    }
    for (const std::string& form : shorterForms(label)) {
        if (const int scale = fitScale(form, 2, roomX, roomY, false, lines)) {
            drawLines(canvas, lines, scale, colour);
            return;
        }
    }
    const std::pair<int, bool> lastTries[] = {{2, true}, {1, false}, {1, true}};
    for (const auto& [smallest, allowSplit] : lastTries) {
        if (const int scale = fitScale(label, smallest, roomX, roomY, allowSplit, lines)) {
            drawLines(canvas, lines, scale, colour);
            return;
        }
    }
    layoutAt(label, 1, roomX, roomY, true, lines);
    drawLines(canvas, lines, 1, colour);
}

} // namespace

Canvas PictureMaker::make(int width, int height, Rgba fill, const std::string& label)
{
    Canvas canvas(width, height, fill);
    const int border = std::min(width, height) >= 16 ? 2 : 0;
    if (border > 0) {
        Rgba frame = Palette::shade(fill, 0.6);
        canvas.strokeRect(0, 0, width, height, border, frame);
    }
    if (!label.empty()) {
        Rgba text = Palette::textOn(fill);
        text.a = std::max<uint8_t>(fill.a, 200);
        drawLabel(canvas, border, label, text);
    }
    return canvas;
}

std::vector<std::string> PictureMaker::wrap(const std::string& label, size_t maxChars, bool& splitPart)
{
    std::vector<std::string> lines;
    std::string line;
    splitPart = false;
    for (const std::string& part : labelParts(label)) {
        if (!line.empty() && line.size() + part.size() > maxChars) {
            lines.push_back(line);
            line.clear();
        }
        line += part;
        while (line.size() > maxChars) {
            splitPart = true;
            lines.push_back(line.substr(0, maxChars));
            line.erase(0, maxChars);
        }
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace assetgen
