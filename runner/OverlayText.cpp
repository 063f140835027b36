// The overlays' changing lines, glyph by glyph from the glyph sheet.
#include "runner/OverlayText.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

namespace runner {
namespace {

constexpr const char* kSheet = "desktop/glyphs.png";
constexpr float kCellWidth = 20, kCellHeight = 34;
constexpr int kColumns = 16;
constexpr char kFirst = ' ', kLast = '~';
const std::string kCut = "...";

std::string printable(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c < kFirst || c > kLast) c = '?';
    return out;
}

// Where the next line of `text` from `start` ends, at most `columns` on.
size_t lineEnd(const std::string& text, size_t start, size_t columns) {
    const size_t hard = std::min(text.size(), start + columns);
    if (hard == text.size()) return hard;
    // With 10 columns this tries ends 10 down to 6 characters on. The slash or space stays at the
    // end of its line.
    for (size_t at = hard; at > start + columns / 2; --at)
        if (text[at - 1] == '/' || text[at - 1] == ' ') return at;
    return hard;
}

// Needs `columns` of at least 1, or `start` would never advance; wrapText sees to that.
std::vector<std::string> lines(const std::string& text, size_t columns) {
    std::vector<std::string> out;
    for (size_t start = 0; start < text.size();) {
        const size_t end = lineEnd(text, start, columns);
        out.push_back(text.substr(start, end - start));
        start = end;
    }
    return out;
}

} // namespace

std::vector<std::string> wrapText(const std::string& text, size_t columns, size_t rows) {
    if (columns == 0 || rows == 0) return {};
    const std::string shown = printable(text);
    std::vector<std::string> out = lines(shown, columns);
    if (out.size() <= rows) return out;
    // Too long: the longest end that fits in the rows with the cut mark before it.
    for (size_t keep = rows * columns - std::min(rows * columns, kCut.size()); keep > 0; --keep) {
        out = lines(kCut + shown.substr(shown.size() - keep), columns);
        // Lines broken early leave cells unused, so a tail that fits by count may still need
        // another row; then one more leading character goes.
        if (out.size() <= rows) return out;
    }
    // Reached when the grid has three cells or fewer, no room for the mark and a character.
    return {};
}

void addText(engine::Scene& scene, const std::string& text, const engine::Rect& box,
             float lineHeight) {
    if (lineHeight <= 0) return;
    // A line height of 17 gives scale 0.5 and advance 10, so a 288 x 70 box holds 28 columns and 4
    // rows.
    const float scale = lineHeight / kCellHeight, advance = kCellWidth * scale;
    const size_t columns = size_t(box.size.width / advance);
    const size_t rows = size_t(box.size.height / lineHeight);
    const std::vector<std::string> wrapped = wrapText(text, columns, rows);
    for (size_t row = 0; row < wrapped.size(); ++row) {
        // y points up and the sprite is placed by its centre, hence the half line.
        const float y = box.maxY() - lineHeight * (float(row) + 0.5f);
        for (size_t i = 0; i < wrapped[row].size(); ++i) {
            if (wrapped[row][i] == ' ') continue;
            // 'A' is 65 - 32 = 33: column 1, row 2, so its cell starts at 20, 68.
            const int glyph = wrapped[row][i] - kFirst;
            const engine::Rect cell{float(glyph % kColumns) * kCellWidth,
                                    float(glyph / kColumns) * kCellHeight, kCellWidth,
                                    kCellHeight};
            engine::Sprite* sprite = engine::Sprite::create(kSheet, cell);
            if (!sprite) return;
            sprite->setScale(scale);
            sprite->setPosition(box.minX() + advance * (float(i) + 0.5f), y);
            scene.addChild(sprite);
        }
    }
}

} // namespace runner
