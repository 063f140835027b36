// The overlays' changing lines: wrapped at slashes, cut at the front when too long, printable.
#include "runner/OverlayText.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

TEST(OverlayText, WrapsAtSlashesAndKeepsTheEndOfWhatIsTooLong) {
    // With 10 columns and 2 rows the long path keeps "shot.png" whole, and the line above it
    // spends 3 of its 10 columns on dots, which leaves 7 for "r/name/". Unprintable bytes are
    // replaced one by one: the two-byte é and the newline give three question marks.
    const struct {
        std::string text;
        size_t columns, rows;
        Lines lines;
    } cases[] = {
        {"shot.png", 10, 2, {"shot.png"}},
        {"/home/ann/share/shot.png", 10, 4, {"/home/ann/", "share/", "shot.png"}},
        {"abcdefghijklmnop", 6, 3, {"abcdef", "ghijkl", "mnop"}},
        {"/a/very/long/folder/name/shot.png", 10, 2, {"...r/name/", "shot.png"}},
        {"caf\xc3\xa9\n.png", 20, 1, {"caf???.png"}},
        {"", 10, 2, {}},
        {"anything", 0, 2, {}},
        {"anything", 5, 0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(runner::wrapText(c.text, c.columns, c.rows), c.lines) << c.text;
}

} // namespace
