// Lines the desktop overlays write that change from run to run (the shared picture's path, a
// link), set in the glyph sheet of assets/desktop/: printable ASCII from the space on, sixteen
// to a row, every glyph in a cell of the same size.
#pragma once

#include "engine/core/Geometry.h"

#include <string>
#include <vector>

namespace engine {
class Scene;
} // namespace engine

namespace runner {

// `text` cut into at most `rows` lines of at most `columns` characters, broken after a slash
// or a space where one falls in a line's second half. Text that needs more lines loses its
// start, shown as "...", so the end (a file's name) stays. Bytes that are not printable ASCII
// become '?'.
std::vector<std::string> wrapText(const std::string& text, size_t columns, size_t rows);

// Writes `text` into `box` (design points), `lineHeight` points a line, from the box's top
// left. Nothing is written when the glyph sheet is missing (its load logs that).
void addText(engine::Scene& scene, const std::string& text, const engine::Rect& box,
             float lineHeight);

} // namespace runner
