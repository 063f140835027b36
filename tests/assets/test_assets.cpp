// Checks the committed asset pack against every name the game forms: presence, picture sizes and
// transparency, matching sizes of pictures that replace each other, particle plists and mp3 streams.
// A picture is a file of its own or a frame of an atlas page; atlas pages keep their size limit.
#include "tests/assets/PackSounds.h"

#include <gtest/gtest.h>
#include <png.h>
#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Checks the asset pack on disk against tables of expected names, sizes, places and effect
// settings. Name patterns expand to concrete file names, and pictures are then looked up either as
// their own PNG or as a rectangle cut from an atlas page, so the tests need not know which form a
// picture takes. Pixel tests work on the decoded RGBA bytes, particle tests read plists as
// key-to-node maps, and sound tests walk mp3 frame headers without decoding audio. The atlas index
// is the one state the tests share: it is built on first use and unchanged afterwards.
const fs::path kAssets = QORVASH_ASSETS_DIR;

// A name pattern with up to three %d fields; each field runs over its own inclusive range.
struct Pattern {
    std::string format;
    std::vector<std::pair<int, int>> ranges;
};

// Replaces each "%d" from left to right with the next value, so "view_2_mite_%d_1.png" with {3}
// gives "view_2_mite_3_1.png". Everything else is copied as it stands, including the '#' that
// marks alternatives. A pattern with more fields than values throws from at().
std::string Format(const std::string& format, const std::vector<int>& values) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 'd') {
            out += std::to_string(values.at(next++));
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

std::vector<std::string> Expand(const Pattern& p) {
    // Starts from one empty combination rather than none, so a pattern without ranges still yields
    // one name, the format itself.
    std::vector<std::vector<int>> combos{{}};
    for (auto [lo, hi] : p.ranges) {
        // Each range multiplies the combinations so far, with the last field running fastest: {1,
        // 3} and {1, 8} grow 1 to 3 to 24 entries, in the order 1_1, 1_2 up to 3_8.
        std::vector<std::vector<int>> grown;
        for (const auto& c : combos) {
            for (int v = lo; v <= hi; ++v) {
                auto next = c;
                next.push_back(v);
                grown.push_back(next);
            }
        }
        combos = grown;
    }
    std::vector<std::string> names;
    for (const auto& c : combos) names.push_back(Format(p.format, c));
    return names;
}

// Exact demands the very pixel size; About allows a band around it, for pictures whose precise
// size is free as long as the other tests hold. The band is worked out in Fits().
enum class Fit { Exact, About };

struct PictureClass {
    Pattern names;
    int width, height;
    Fit fit;
};

// The main table of picture names. The presence test and the size test both run over it, so a new
// picture added here gets both checks. An entry of 640 x 1136 is also taken as a full-screen
// background, which must be opaque, while any other size must have some transparency.
const std::vector<PictureClass> kPictures = {
    {{"Default2.png", {}}, 640, 1136, Fit::Exact},
    {{"main_background.png", {}}, 640, 1136, Fit::Exact},
    {{"view_1_bg.png", {}}, 640, 1136, Fit::Exact},
    {{"vew_2_bg.png", {}}, 640, 1136, Fit::Exact},
    {{"level_3_gb.png", {}}, 640, 1136, Fit::Exact},
    {{"main_Character.png", {}}, 250, 520, Fit::About},
    {{"hand.png", {}}, 90, 60, Fit::About},
    {{"eye.png", {}}, 80, 30, Fit::About},
    {{"play.png", {}}, 200, 200, Fit::About},
    {{"moreapp.png", {}}, 120, 100, Fit::About},
    {{"sounodn.png", {}}, 100, 100, Fit::About},
    {{"soundof.png", {}}, 100, 100, Fit::About},
    {{"main_title.png", {}}, 520, 260, Fit::About},
    {{"setting_%d.png", {{1, 4}}}, 90, 90, Fit::About},
    {{"Setting_3_off.png", {}}, 90, 90, Fit::About},
    {{"dish_penal.png", {}}, 640, 430, Fit::About},
    {{"view_plate.png", {}}, 276, 206, Fit::Exact},
    {{"view_%d_btn.png", {{1, 3}}}, 180, 80, Fit::About},
    {{"view_1_dish_item_%d_%d.png", {{1, 3}, {1, 8}}}, 150, 120, Fit::About},
    {{"view_1_dish_item_4_%d_%d.png", {{1, 8}, {1, 2}}}, 200, 140, Fit::About},
    {{"view_1_stick.png", {}}, 620, 90, Fit::Exact},
    {{"Stick_item_%d_%d_%d.png", {{1, 3}, {1, 8}, {1, 4}}}, 86, 86, Fit::About},
    {{"next_btn.png", {}}, 100, 100, Fit::About},
    {{"restart.png", {}}, 100, 100, Fit::About},
    {{"view_1_wood.png", {}}, 520, 200, Fit::About},
    {{"view_1_bowl_b.png", {}}, 380, 240, Fit::About},
    {{"view_1_bowl_f.png", {}}, 380, 240, Fit::About},
    {{"bowl_item_%d.png", {{2, 3}}}, 380, 240, Fit::About},
    {{"shup_%d.png", {{1, 2}}}, 40, 190, Fit::About},
    {{"item_use_%d.png", {{1, 5}}}, 130, 210, Fit::About},
    {{"item_use_3_1.png", {}}, 110, 70, Fit::About},
    {{"hand_indigation.png", {}}, 100, 130, Fit::About},
    {{"circle_hint.png", {}}, 150, 150, Fit::About},
    {{"plastic.png", {}}, 420, 320, Fit::About},
    {{"bbq_%d.png", {{1, 3}}}, 640, 500, Fit::About},
    {{"view_2_mite_%d_%d.png", {{1, 8}, {1, 4}}}, 260, 170, Fit::About},
    {{"view_2_table.png", {}}, 340, 200, Fit::About},
    {{"progress_bar_%d.png", {{1, 2}}}, 290, 36, Fit::About},
    {{"smily.png", {}}, 50, 50, Fit::About},
    {{"level_3_plate.png", {}}, 560, 400, Fit::About},
    {{"plat_main_item_%d.png", {{1, 5}}}, 130, 130, Fit::About},
    {{"v_3_main_item_%d_%d.png", {{1, 4}, {1, 8}}}, 130, 130, Fit::About},
    {{"sub_penal_item_%d_%d.png", {{1, 4}, {1, 8}}}, 100, 100, Fit::About},
    {{"main_penal_icon_%d.png", {{1, 4}}}, 110, 110, Fit::About},
    {{"LEVEL_3_main_panel.png", {}}, 600, 150, Fit::About},
    {{"LEVEL_3_SUB_panel.png", {}}, 580, 290, Fit::About},
    {{"penal_close_btn.png", {}}, 60, 60, Fit::About},
    {{"Eat_it.png", {}}, 300, 100, Fit::About},
    {{"eat.png", {}}, 300, 300, Fit::About},
    // The desktop player's overlays, drawn stretched over boxes of exactly these sizes.
    {{"desktop/panel_rating.png", {}}, 460, 510, Fit::Exact},
    {{"desktop/panel_exit.png", {}}, 460, 390, Fit::Exact},
    {{"desktop/button_rate.png", {}}, 360, 90, Fit::Exact},
    {{"desktop/button_later.png", {}}, 360, 90, Fit::Exact},
    {{"desktop/button_decline.png", {}}, 360, 90, Fit::Exact},
    {{"desktop/button_stay.png", {}}, 360, 90, Fit::Exact},
    {{"desktop/button_leave.png", {}}, 360, 90, Fit::Exact},
    {{"desktop/ad_interstitial.png", {}}, 520, 536, Fit::Exact},
    {{"desktop/ad_host.png", {}}, 520, 536, Fit::Exact},
    {{"desktop/banner.png", {}}, 600, 60, Fit::Exact},
    {{"desktop/loading_card.png", {}}, 460, 180, Fit::Exact},
    {{"desktop/loading_frame.png", {}}, 400, 40, Fit::Exact},
    {{"desktop/loading_fill.png", {}}, 390, 30, Fit::Exact},
    {{"desktop/share_frame.png", {}}, 340, 600, Fit::Exact},
};

// Pictures drawn in place of one another (cook states, seasoned and plain) must share one size:
// '#' marks the field that runs over the alternatives, the %d fields over the pieces.
struct Alternatives {
    Pattern pieces;
    // How many pictures replace each other; '#' runs from 1 to this number. A count of 4 also
    // marks the set as cook states for the test of browning.
    int count;
};

const std::vector<Alternatives> kAlternatives = {
    {{"Stick_item_%d_%d_#.png", {{1, 3}, {1, 8}}}, 4},
    {{"view_2_mite_%d_#.png", {{1, 8}}}, 4},
    {{"view_1_dish_item_4_%d_#.png", {{1, 8}}}, 2},
};

// Sets whose names do not differ by a single running field, so they are listed in full. The
// members are compared with the first one of their set.
const std::vector<std::vector<std::string>> kSameSizeSets = {
    {"view_1_bowl_b.png", "view_1_bowl_f.png", "bowl_item_2.png", "bowl_item_3.png"},
    {"setting_1.png", "setting_2.png", "setting_3.png", "setting_4.png", "Setting_3_off.png"},
    {"progress_bar_1.png", "progress_bar_2.png"},
    {"sounodn.png", "soundof.png"},
    {"shup_1.png", "shup_2.png"},
};

// A child placed at a point of its parent's own coordinates (origin bottom-left) must land inside it.
struct Placement {
    std::string parent;
    double x, y;
};

// These points can be stricter than the size band. The About band around 130 would let
// item_use_3.png be 78 pixels wide, but a child at x = 124 needs a parent of at least 125.
const std::vector<Placement> kPlacements = {
    {"view_1_stick.png", 145, 55}, {"view_1_stick.png", 505, 55},   {"view_plate.png", 138, 103},
    {"main_Character.png", 150, 186}, {"main_Character.png", 123, 424}, {"item_use_3.png", 124, 70},
    {"LEVEL_3_SUB_panel.png", 95, 195}, {"LEVEL_3_SUB_panel.png", 455, 65},
    {"LEVEL_3_SUB_panel.png", 543, 253},
};

// Luma under which a cooked pixel reads as burnt, and the alpha above which a pixel shows.
constexpr double kNearBlack = 45;
// A pixel counts as showing only above this value, so alpha 8 is ignored and alpha 9 is part of
// the visible box.
constexpr int kShows = 8;

// Where the serving stage stands each decoration category and fixed garnish (design points,
// anchored at the picture's middle), and how far the eating view zooms about the frame's middle.
struct PlatePlace {
    Pattern pictures;
    double x, y;
};
// The garnishes 1 to 4 stand at the same points as the decoration categories 1 to 4, and garnish 5
// shares the first point. When a point changes, both of its entries must change together.
const std::vector<PlatePlace> kPlatePlaces = {
    {{"v_3_main_item_1_%d.png", {{1, 8}}}, 160, 560}, {{"v_3_main_item_2_%d.png", {{1, 8}}}, 442, 456},
    {{"v_3_main_item_3_%d.png", {{1, 8}}}, 519, 540}, {{"v_3_main_item_4_%d.png", {{1, 8}}}, 175, 455},
    {{"plat_main_item_1.png", {}}, 160, 560},          {{"plat_main_item_2.png", {}}, 442, 456},
    {{"plat_main_item_3.png", {}}, 519, 540},          {{"plat_main_item_4.png", {}}, 175, 455},
    {{"plat_main_item_5.png", {}}, 160, 560},
};
constexpr double kEatingZoom = 1.3, kDesignWidth = 640, kDesignHeight = 1136;

// How long an effect emits, read from the plist's duration: Endless is exactly -1, Burst is above
// 0 and up to 0.6 seconds, Pour is 0.8 to 2.5 seconds and has its grains' motion checked too.
enum class Emission { Endless, Burst, Pour };

const std::vector<std::pair<std::string, Emission>> kEffects = {
    {"wheelFire.plist", Emission::Endless},     {"bgshine.plist", Emission::Endless},
    {"New_Event_Complete.plist", Emission::Burst}, {"redsugar.plist", Emission::Pour},
    {"pourSalt.plist", Emission::Pour},         {"pepper.plist", Emission::Pour},
    {"fallgarlic.plist", Emission::Pour},
};

// Decoded pixels as four bytes each (red, green, blue, alpha), rows from the top with no padding
// between them. Pixel (x, y) starts at byte (y * width + x) * 4, and the users of this struct rely
// on that layout.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    bool AnyAlphaBelow(int level) const {
        // Alpha is every fourth byte, beginning at 3. A level of 255 therefore asks whether any
        // pixel is not fully opaque, and a level of 1 whether any is fully transparent.
        for (size_t i = 3; i < rgba.size(); i += 4)
            if (rgba[i] < level) return true;
        return false;
    }
};

std::optional<Image> DecodePng(const fs::path& path) {
    png_image image{};
    // libpng's simplified API requires the rest of the struct to be zeroed and the version set
    // before the read begins.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    // The format has to be set before PNG_IMAGE_SIZE is used, since the buffer size depends on it.
    // Whatever the file stores, libpng then converts to four 8-bit channels.
    image.format = PNG_FORMAT_RGBA;
    Image out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, which gives the layout Image promises.
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return out;
}

// A rectangle in page pixels, with x and y counted from the page's top left corner; `page` is the
// file name of the atlas picture within the asset folder.
struct Frame {
    std::string page;
    int x = 0, y = 0, width = 0, height = 0;
};

// "{{x,y},{w,h}}" into its four numbers.
std::vector<int> Numbers(const std::string& text) {
    // A number is stored when the first character after it is not a digit, so the closing brace is
    // what stores the last one. "{{2,3},{40,50}}" gives 2, 3, 40, 50.
    std::vector<int> out;
    int value = 0;
    bool inNumber = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            inNumber = true;
        } else if (inNumber) {
            out.push_back(value);
            value = 0;
            inNumber = false;
        }
    }
    return out;
}

// Declared ahead because the atlas index below needs it before its definition.
std::map<std::string, pugi::xml_node> PlistValues(const pugi::xml_node& dict);

// Every frame of every atlas page of the pack, by picture name.
const std::map<std::string, Frame>& AtlasFrames() {
    // Filled by the first call and kept for the whole run, so the plists are parsed once however
    // many pictures are looked up. The returned reference stays valid for all callers.
    static const std::map<std::string, Frame> frames = [] {
        std::map<std::string, Frame> found;
        for (const auto& e : fs::directory_iterator(kAssets)) {
            pugi::xml_document doc;
            if (e.path().extension() != ".plist" || !doc.load_file(e.path().c_str())) continue;
            auto top = PlistValues(doc.child("plist").child("dict"));
            // Particle effects are plists in the same folder but have no "frames" key, which is
            // how the two are told apart.
            if (!top.count("frames")) continue;
            const std::string page = PlistValues(top["metadata"])["textureFileName"].text().as_string();
            // The nodes are only handles into `doc`, which ends with this pass of the loop. Names
            // and numbers are therefore copied into Frame, and no node may be kept in `found`.
            for (const auto& [name, entry] : PlistValues(top["frames"])) {
                const std::vector<int> r = Numbers(PlistValues(entry)["frame"].text().as_string());
                if (r.size() == 4) found[name] = {page, r[0], r[1], r[2], r[3]};
            }
        }
        return found;
    }();
    return frames;
}

// The picture from its own file, or cut from its atlas page.
std::optional<Image> Picture(const std::string& name) {
    // A file of its own wins over an atlas frame of the same name. The atlas test forbids having
    // both, as the frame would then never be looked at here.
    if (fs::is_regular_file(kAssets / name)) return DecodePng(kAssets / name);
    const auto frame = AtlasFrames().find(name);
    if (frame == AtlasFrames().end()) return std::nullopt;
    const Frame& f = frame->second;
    const auto page = DecodePng(kAssets / f.page);
    // A frame that reaches past its page counts as no picture; without this the row copy below
    // would read outside the page's pixels.
    if (!page || f.x + f.width > page->width || f.y + f.height > page->height) return std::nullopt;
    Image out;
    out.width = f.width;
    out.height = f.height;
    for (int row = 0; row < f.height; ++row) {
        // Skips whole page rows, then the frame's left offset. On a page 2048 wide, a frame at x =
        // 10, y = 3 begins at byte (3 * 2048 + 10) * 4 = 24616. Widening to size_t first keeps the
        // product out of int arithmetic.
        const auto start = page->rgba.begin() + (size_t(f.y + row) * page->width + f.x) * 4;
        out.rgba.insert(out.rgba.end(), start, start + f.width * 4);
    }
    return out;
}

// Gives 0 x 0 for a picture that is missing or does not decode, so callers comparing sizes must
// rule out zero themselves.
std::pair<int, int> PngSize(const std::string& name) {
    auto img = Picture(name);
    return img ? std::pair{img->width, img->height} : std::pair{0, 0};
}

bool Fits(int actual, int expected, Fit fit) {
    if (fit == Fit::Exact) return actual == expected;
    // From 60% to 140% of the expected size, both ends included: an expected 100 accepts 60 to
    // 140.
    return actual >= expected * 0.6 && actual <= expected * 1.4;
}

// A file that cannot be opened gives an empty vector, which ScanMp3() then reports as "no frames".
std::vector<uint8_t> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// `error` has a reason whenever `ok` is false. `frames` counts the frames passed before the scan
// ended, and `seconds` is only filled in when the scan runs to its end.
struct Mp3Info {
    bool ok = false;
    std::string error;
    long frames = 0;
    double seconds = 0;
};

// Walks the MPEG-1 Layer III frames after an optional ID3v2 tag; every frame must be mono 44.1 kHz.
Mp3Info ScanMp3(const std::vector<uint8_t>& d) {
    // Layer III bitrates in kbit/s by the header's 4-bit index. Index 0 (free format) and 15 (not
    // allowed) are both 0 here and get rejected below, since no frame length can be worked out
    // from them.
    static const int kKbps[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    Mp3Info info;
    size_t pos = 0;
    if (d.size() >= 10 && d[0] == 'I' && d[1] == 'D' && d[2] == '3') {
        // The tag's size is stored in four bytes of 7 bits each and leaves out its own 10-byte
        // header. Size bytes 0, 0, 2, 1 mean 2 * 128 + 1 = 257, so the first frame is at byte 267.
        pos = 10 + ((d[6] & 0x7f) << 21 | (d[7] & 0x7f) << 14 | (d[8] & 0x7f) << 7 | (d[9] & 0x7f));
    }
    while (pos + 4 <= d.size()) {
        // An ID3v1 tag is exactly the last 128 bytes and starts with "TAG". It is not audio, and
        // without this stop it would be reported as lost sync.
        if (d.size() - pos == 128 && d[pos] == 'T' && d[pos + 1] == 'A' && d[pos + 2] == 'G') break;
        const uint8_t b1 = d[pos + 1], b2 = d[pos + 2], b3 = d[pos + 3];
        // A frame header opens with eleven set bits: the whole first byte and the top three bits
        // of the second.
        if (d[pos] != 0xFF || (b1 & 0xE0) != 0xE0) {
            info.error = "lost frame sync at byte " + std::to_string(pos);
            return info;
        }
        const int version = (b1 >> 3) & 3, layer = (b1 >> 1) & 3, rate = (b2 >> 2) & 3;
        const int kbps = kKbps[b2 >> 4], padding = (b2 >> 1) & 1, mode = b3 >> 6;
        // In header codes, version 3 is MPEG-1, layer 1 is Layer III, rate 0 is 44.1 kHz and mode
        // 3 is a single channel. The length formulas below hold only for these values.
        if (version != 3 || layer != 1 || rate != 0 || mode != 3 || kbps == 0) {
            info.error = "frame " + std::to_string(info.frames) + " is not MPEG-1 Layer III mono 44.1 kHz";
            return info;
        }
        // Jumps to the next header by the frame's length in bytes, rounded down. At 128 kbit/s
        // that is 144 * 128000 / 44100 = 417, or 418 with the padding byte.
        pos += 144 * kbps * 1000 / 44100 + padding;
        ++info.frames;
    }
    info.ok = info.frames > 0;
    if (!info.ok) info.error = "no frames";
    // Each MPEG-1 Layer III frame holds 1152 samples, about 26 ms at this rate.
    info.seconds = info.frames * 1152.0 / 44100.0;
    return info;
}

uintmax_t FolderBytes(bool sounds_only) {
    uintmax_t total = 0;
    // Goes into subfolders, so the desktop pictures count towards the budget too.
    for (const auto& e : fs::recursive_directory_iterator(kAssets)) {
        if (!e.is_regular_file()) continue;
        if (sounds_only && e.path().extension() != ".mp3") continue;
        total += e.file_size();
    }
    return total;
}

std::map<std::string, pugi::xml_node> PlistValues(const pugi::xml_node& dict) {
    std::map<std::string, pugi::xml_node> values;
    // A plist dict lists each key followed by its value as siblings, so the element after a key is
    // its value. A null dict gives an empty map. Looking up an absent key with [] adds a null node
    // that reads as 0 or an empty string, which is why the callers can test values without first
    // testing for presence.
    for (auto key = dict.child("key"); key; key = key.next_sibling("key"))
        values[key.text().as_string()] = key.next_sibling();
    return values;
}

// A pour's grains leave downwards and, pulled down or braked, are still not rising when the
// longest-lived, slowest and most tilted of them ends.
void ExpectGrainsNeverRise(std::map<std::string, pugi::xml_node>& v, const std::string& name) {
    const double degrees = std::numbers::pi / 180;
    EXPECT_NEAR(v["angle"].text().as_double(), 270, 1e-9) << name << " does not pour downwards";
    // The smallest downward speed a grain can start with: lowest speed, tilted as far as the
    // variance allows. With speed 100 ± 20 and a tilt of 60 degrees it is 80 * 0.5 = 40.
    const double slowest = (v["speed"].text().as_double() - v["speedVariance"].text().as_double()) *
                           std::cos(v["angleVariance"].text().as_double() * degrees);
    const double longest =
        v["particleLifespan"].text().as_double() + v["particleLifespanVariance"].text().as_double();
    EXPECT_GT(slowest, 0.0) << name;
    // Positive gravityy pulls upwards, so it eats away the downward speed over the grain's life.
    // With a slowest speed of 40, gravity 50 and a longest life of 0.6 seconds, 30 is lost and the
    // grain still falls. Zero or negative gravity passes whenever the slowest speed is positive.
    EXPECT_LE(v["gravityy"].text().as_double() * longest, slowest)
        << name << ": its slowest grains rise again before they end";
}

// Over the pixels fully opaque in `a`: the mean of each pixel's largest channel difference to
// `b`, and the share of them that are near black in `b` but not in `a`.
struct Change {
    double step = 0, blackened = 0;
};

double Luma(const Image& img, size_t pixel) {
    const uint8_t* p = &img.rgba[pixel * 4];
    // Weights the channels by how bright they look; the weights add up to 1, so the result stays
    // on the 0 to 255 scale that kNearBlack uses.
    return 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
}

Change Compare(const Image& a, const Image& b) {
    Change c;
    // Pictures of different sizes cannot be compared pixel by pixel and give a step of 0, which
    // fails the caller's minimum step.
    if (a.width != b.width || a.height != b.height) return c;
    size_t opaque = 0;
    for (size_t i = 0; i < a.rgba.size() / 4; ++i) {
        if (a.rgba[i * 4 + 3] < 255) continue;
        ++opaque;
        int most = 0;
        // The largest channel difference stands for the pixel: differences of 10, 4 and 2 count as
        // 10.
        for (int k = 0; k < 3; ++k) most = std::max(most, std::abs(a.rgba[i * 4 + k] - b.rgba[i * 4 + k]));
        c.step += most;
        // Pixels already dark in `a` are left out, so only darkening between the two pictures
        // counts.
        if (Luma(b, i) < kNearBlack && Luma(a, i) >= kNearBlack) c.blackened += 1;
    }
    if (opaque == 0) return c;
    return {c.step / double(opaque), c.blackened / double(opaque)};
}

// The mean colour of the fully opaque pixels.
std::array<double, 3> MeanColour(const Image& img) {
    std::array<double, 3> sum{};
    size_t opaque = 0;
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
        // Partly transparent pixels, such as soft edges, are left out so they do not shift the
        // mean.
        if (img.rgba[i + 3] < 255) continue;
        ++opaque;
        for (int k = 0; k < 3; ++k) sum[k] += img.rgba[i + k];
    }
    // Dividing by at least 1 keeps a picture with no opaque pixel at black instead of dividing by
    // zero.
    for (auto& v : sum) v /= double(std::max<size_t>(opaque, 1));
    return sum;
}

double ColourDistance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    // Adds the three channel differences, so it runs from 0 to 765: (200, 100, 50) and (190, 105,
    // 50) are 15 apart.
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// The box of the pixels that show: x0, y0, x1, y1 with rows counted from the top.
std::array<int, 4> VisibleBox(const Image& img) {
    // Starts inside out, so the first showing pixel sets all four sides. The right and bottom
    // sides are exclusive: a lone pixel at (3, 5) gives 3, 5, 4, 6. If nothing shows, the box
    // stays inside out.
    std::array<int, 4> box{img.width, img.height, 0, 0};
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            if (img.rgba[(size_t(y) * img.width + x) * 4 + 3] <= kShows) continue;
            box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x + 1),
                   std::max(box[3], y + 1)};
        }
    return box;
}

}  // namespace

TEST(AssetPack, EveryNameTheGameFormsExists) {
    std::vector<std::string> names;
    for (const auto& c : kPictures)
        for (const auto& n : Expand(c.names)) names.push_back(n);
    for (const auto& [n, kind] : kPackSounds) names.push_back(n);
    for (const auto& [n, kind] : kEffects) names.push_back(n);
    for (const auto& n : names) {
        // A picture in the atlas index has no file of its own to look for.
        if (AtlasFrames().count(n)) continue;
        ASSERT_TRUE(fs::is_regular_file(kAssets / n)) << n;
        EXPECT_GT(fs::file_size(kAssets / n), 0u) << n;
    }
}

TEST(AssetPack, PicturesDecodeInTheirSizeClassWithTheRightBackground) {
    for (const auto& c : kPictures) {
        // Taken from the expected size, so a background that has the wrong size is still checked
        // for being opaque.
        const bool full_screen = c.width == 640 && c.height == 1136;
        for (const auto& name : Expand(c.names)) {
            auto img = Picture(name);
            ASSERT_TRUE(img) << name << " does not decode";
            EXPECT_TRUE(Fits(img->width, c.width, c.fit) && Fits(img->height, c.height, c.fit))
                << name << " is " << img->width << "x" << img->height << ", expected about " << c.width << "x"
                << c.height;
            if (full_screen) {
                EXPECT_FALSE(img->AnyAlphaBelow(255)) << name << " must be opaque";
            } else {
                EXPECT_TRUE(img->AnyAlphaBelow(1)) << name << " needs a transparent background";
            }
        }
    }
}

TEST(AssetPack, PicturesThatReplaceEachOtherShareOneSize) {
    std::vector<std::vector<std::string>> sets = kSameSizeSets;
    for (const auto& a : kAlternatives) {
        for (const auto& piece : Expand(a.pieces)) {
            std::vector<std::string> set;
            for (int i = 1; i <= a.count; ++i) {
                auto name = piece;
                // '#' gives way to the running number, so "view_2_mite_3_#.png" becomes
                // view_2_mite_3_1.png to view_2_mite_3_4.png.
                name.replace(name.find('#'), 1, std::to_string(i));
                set.push_back(name);
            }
            sets.push_back(set);
        }
    }
    for (const auto& set : sets) {
        const auto first = PngSize(set.front());
        // Without this, a set whose pictures are all missing would pass, as every size would be 0
        // x 0.
        EXPECT_NE(first.first, 0) << set.front();
        for (const auto& name : set) EXPECT_EQ(PngSize(name), first) << name << " differs from " << set.front();
    }
}

// Each cook state of a piece a clear step more done than the one before, and the last browned
// with its marks, not burnt: few of its pixels turn near black on the way.
TEST(AssetPack, CookStatesStepUpWithoutBurning) {
    for (const auto& a : kAlternatives) {
        // Passes over the plain and seasoned pairs, which are not stages of cooking.
        if (a.count != 4) continue;
        for (const auto& piece : Expand(a.pieces)) {
            std::vector<Image> states;
            for (int i = 1; i <= a.count; ++i) {
                auto name = piece;
                name.replace(name.find('#'), 1, std::to_string(i));
                auto img = Picture(name);
                ASSERT_TRUE(img) << name;
                states.push_back(*img);
            }
            // Neighbouring states are compared for a visible step, while the burn check below
            // spans the first to the last, so slow darkening over several states is caught as
            // well.
            for (int i = 1; i < a.count; ++i)
                EXPECT_GE(Compare(states[i - 1], states[i]).step, 8.0)
                    << piece << ": state " << i + 1 << " looks hardly more done than " << i;
            EXPECT_LE(Compare(states.front(), states.back()).blackened, 0.12)
                << piece << ": the last state is burnt black";
        }
    }
}

// The big cut goes on the grill as the bowl seasoned it: raw on the grill it has the colours of
// the seasoned piece, not of the plain one.
TEST(AssetPack, GrilledMeatCarriesTheSeasoning) {
    for (int meat = 1; meat <= 8; ++meat) {
        const auto grill = Picture(Format("view_2_mite_%d_1.png", {meat}));
        const auto plain = Picture(Format("view_1_dish_item_4_%d_1.png", {meat}));
        const auto seasoned = Picture(Format("view_1_dish_item_4_%d_2.png", {meat}));
        ASSERT_TRUE(grill && plain && seasoned) << meat;
        const auto colour = MeanColour(*grill);
        // Mean colours are compared instead of pixels because the three pictures need not share a
        // size or outline.
        const double toSeasoned = ColourDistance(colour, MeanColour(*seasoned));
        EXPECT_LT(toSeasoned, ColourDistance(colour, MeanColour(*plain))) << "meat " << meat;
        // Being nearer to the seasoned piece than to the plain one is not enough; the colours must
        // also be close in themselves.
        EXPECT_LT(toSeasoned, 20.0) << "meat " << meat;
    }
}

// What shows of a decoration or garnish at its place stays inside the eating view's zoomed
// frame (the plate's rim may be cut, the food on it not).
TEST(AssetPack, PlateDressingStaysInTheEatingView) {
    // At zoom 1.3 the view shows 640 / 1.3 by 1136 / 1.3 design points around the middle, so x
    // runs from about 73.8 to 566.2 and y from about 131.1 to 1004.9.
    const double halfW = kDesignWidth / 2 / kEatingZoom, halfH = kDesignHeight / 2 / kEatingZoom;
    for (const auto& place : kPlatePlaces) {
        for (const auto& name : Expand(place.pictures)) {
            const auto img = Picture(name);
            ASSERT_TRUE(img) << name;
            const auto [x0, y0, x1, y1] = VisibleBox(*img);
            // Design y grows upwards but picture rows grow downwards, so rows are subtracted from
            // the top edge. A picture 130 wide at x = 519 has its left edge at 454, so its visible
            // part must end by column 112 to stay under 566.2.
            const double left = place.x - img->width / 2.0, top = place.y + img->height / 2.0;
            EXPECT_GE(left + x0, kDesignWidth / 2 - halfW) << name << " is cut on the left";
            EXPECT_LE(left + x1, kDesignWidth / 2 + halfW) << name << " is cut on the right";
            EXPECT_LE(top - y0, kDesignHeight / 2 + halfH) << name << " is cut at the top";
            EXPECT_GE(top - y1, kDesignHeight / 2 - halfH) << name << " is cut at the bottom";
        }
    }
}

TEST(AssetPack, PlacedChildrenLandInsideTheirParents) {
    for (const auto& p : kPlacements) {
        const auto [w, h] = PngSize(p.parent);
        // A missing parent has size 0 x 0 and fails here too. Points on the very edge do not count
        // as inside.
        EXPECT_TRUE(p.x > 0 && p.x < w && p.y > 0 && p.y < h)
            << p.parent << " (" << w << "x" << h << ") cannot hold a child at " << p.x << "," << p.y;
    }
}

TEST(AssetPack, ParticlePlistsParseWithTheirTextures) {
    for (const auto& [name, emission] : kEffects) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((kAssets / name).c_str())) << name;
        const auto dict = doc.child("plist").child("dict");
        ASSERT_TRUE(dict) << name << " has no <plist><dict>";
        auto v = PlistValues(dict);
        EXPECT_GT(v["maxParticles"].text().as_int(), 0) << name;
        EXPECT_GT(v["particleLifespan"].text().as_double(), 0.0) << name;
        EXPECT_GT(v["emissionRate"].text().as_double(), 0.0) << name;
        const std::string texture = v["textureFileName"].text().as_string();
        EXPECT_FALSE(texture.empty()) << name;
        // The texture is looked up directly in the asset folder, next to the plist.
        EXPECT_EQ(texture.find('/'), std::string::npos) << name << " texture must be a plain name";
        EXPECT_TRUE(DecodePng(kAssets / texture)) << name << " texture " << texture;
        const double duration = v["duration"].text().as_double();
        switch (emission) {
            case Emission::Endless:
                EXPECT_EQ(duration, -1.0) << name;
                break;
            case Emission::Burst:
                EXPECT_GT(duration, 0.0) << name;
                EXPECT_LE(duration, 0.6) << name;
                break;
            case Emission::Pour:
                EXPECT_GE(duration, 0.8) << name;
                EXPECT_LE(duration, 2.5) << name;
                // Speed and gravity, which the grain check reads, steer particles only in emitter
                // type 0.
                EXPECT_EQ(v["emitterType"].text().as_int(), 0) << name;
                ExpectGrainsNeverRise(v, name);
                break;
        }
    }
}

TEST(AssetPack, SoundsAreMonoMp3WithFittingLengths) {
    for (const auto& [name, kind] : kPackSounds) {
        // Lengths come from counting frames: 30 seconds of music takes at least 1149 frames of
        // 1152 samples.
        const auto info = ScanMp3(ReadFile(kAssets / name));
        ASSERT_TRUE(info.ok) << name << ": " << info.error;
        switch (kind) {
            case SoundKind::Music:
                EXPECT_GE(info.seconds, 30.0) << name;
                break;
            case SoundKind::Loop:
                EXPECT_GE(info.seconds, 2.0) << name;
                break;
            case SoundKind::Effect:
                EXPECT_LT(info.seconds, 1.5) << name;
                break;
            case SoundKind::Voice:
                EXPECT_GT(info.seconds, 0.3) << name;
                EXPECT_LT(info.seconds, 4.0) << name;
                break;
        }
    }
}

// Each picture once: on one page or in its own file; every page within 2048 x 2048.
TEST(AssetPack, AtlasPagesHoldEachPictureOnceWithinTheirSizeLimit) {
    // With no frames the loop below would check nothing and pass.
    ASSERT_FALSE(AtlasFrames().empty());
    std::map<std::string, std::pair<int, int>> pages;
    for (const auto& [name, frame] : AtlasFrames()) {
        EXPECT_FALSE(fs::exists(kAssets / name)) << name << " is both a frame and a file";
        // Getting a page's size decodes the whole picture, so it is done once per page instead of
        // once per frame.
        if (!pages.count(frame.page)) pages[frame.page] = PngSize(frame.page);
        const auto [w, h] = pages[frame.page];
        // The lower bounds catch a page that is missing or does not decode, as its size is then 0
        // x 0.
        EXPECT_TRUE(w > 0 && w <= 2048 && h > 0 && h <= 2048) << frame.page << " is " << w << "x" << h;
        EXPECT_LE(frame.x + frame.width, w) << name;
        EXPECT_LE(frame.y + frame.height, h) << name;
    }
}

TEST(AssetPack, StaysWithinItsSizeBudget) {
    // The mp3 files alone must stay under 4 MiB. The second limit, 25 MiB, covers the whole folder
    // with the sounds included.
    EXPECT_LT(FolderBytes(true), 4u * 1024 * 1024);
    EXPECT_LT(FolderBytes(false), 25u * 1024 * 1024);
}
