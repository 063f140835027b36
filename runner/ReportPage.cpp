// Writing the report's HTML and SVG.
#include "runner/ReportPage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace runner {
namespace {

// Builds the report as one HTML string, joined from fragments that the helpers return; they share
// no state that changes. timeline() computes one Scale from the run and hands it to the marks,
// scene bands, axis and thumbnails, so a given moment has the same x in each. An event finds its
// row by name: reportRow turns its kind into a row name, and the place of that name in rowsShown
// gives the height. The inline style and script depend on the class names and title elements that
// the fragments write, so these change together.
const char* const kRows[] = {"sounds", "host calls", "ads and rating", "settings",
                             "log",    "monkey",     "pictures",       "other"};
// Handed out by sceneBand in the order in which scene names first appear; a ninth name starts
// again at the first colour.
const char* const kSceneColours[] = {"#f6d8ae", "#bde0fe", "#cdeac0", "#ffc8dd",
                                     "#e2cfea", "#fde68a", "#c7f9cc", "#ffd6a5"};
// Pixels of the timeline's SVG. The label column takes x 0 to 120, so time 0 lies at x = 120; the
// axis, then the scene band, then the rows stack downwards.
constexpr double kLabelWidth = 120, kAxisHeight = 22, kBandHeight = 30, kRowHeight = 20;
constexpr double kMaxWidth = 30000;
// The thumbnail's 54 by 96 is written again in kStyle and has to match. A lane is 36 pixels higher
// than the picture to leave room for the caption.
constexpr int kThumbWidth = 54, kThumbHeight = 96, kLaneHeight = 132;
// Limits the rows of the event table only; the counts per screen still take in the events beyond
// it.
constexpr size_t kMaxMonkeyRows = 2000;

// Makes text fit for element content and for attributes in double quotes. Single quotes pass
// unchanged, so an attribute filled from here must not be delimited by them.
std::string escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

std::string fixed(double value, int decimals = 1) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// A word of a command line as a shell would need it.
std::string shellWord(const std::string& word) {
    // An empty word has to be quoted as well, or it would vanish from the command line.
    if (!word.empty() && word.find_first_of(" \t\n'\"\\$`*?;&|<>()#~") == std::string::npos)
        return word;
    // Inside single quotes a shell takes everything literally but the single quote, which needs
    // the quoting closed, an escaped quote and the quoting opened again: it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (char c : word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The row of the timeline an event of kind `ev` is marked in; "" for the scene band and for
// the state hashes, which are not marked.
std::string reportRow(const std::string& ev) {
    // The row names here must be spelled as in kRows: markRows looks them up as text and drops an
    // event whose row it does not find.
    static const std::map<std::string, std::string> rows = {
        {"effect", "sounds"},
        {"effects_stop_all", "sounds"},
        {"effects_volume", "sounds"},
        {"music", "sounds"},
        {"music_volume", "sounds"},
        {"host", "host calls"},
        {"url", "host calls"},
        {"ads", "ads and rating"},
        {"review", "ads and rating"},
        {"analytics", "ads and rating"},
        {"setting", "settings"},
        {"flush", "settings"},
        {"log", "log"},
        {"monkey", "monkey"},
        {"shot", "pictures"},
        {"capture", "pictures"},
        {"dump", "pictures"},
        {"scene_running", ""},
        {"state_hash", ""},
    };
    // A kind missing from the table still shows up, under "other"; only an entry with "" hides it.
    const auto row = rows.find(ev);
    return row == rows.end() ? "other" : row->second;
}

// Maps virtual seconds to pixels. At 40 pixels a second, t = 3 lies at 120 + 3 * 40 = 240. The
// width adds 20 pixels so that a mark at the very end is not cut off.
struct Scale {
    double end = 1;
    double perSecond = 1;
    double x(double t) const { return kLabelWidth + t * perSecond; }
    double width() const { return x(end) + 20; }
};

// The end starts at 1 second, so a run without events or shots, or a very short one, does not
// divide by zero or by a tiny number below.
Scale scaleOf(const ReportRun& run) {
    Scale scale;
    for (const ReportEvent& e : run.events)
        scale.end = std::max(scale.end, e.t);
    for (const ReportShot& s : run.shots)
        scale.end = std::max(scale.end, s.t);
    // Aims at 3000 pixels for the run within 4 to 40 pixels a second: 10 s gets 40, 100 s gets 30,
    // and 1000 s would get 3 but is raised to 4.
    scale.perSecond = std::clamp(3000.0 / scale.end, 4.0, 40.0);
    // The width limit wins over the minimum of 4 for long runs: 10000 s gets 29880 / 10000, about
    // 2.99 pixels a second.
    scale.perSecond = std::min(scale.perSecond, (kMaxWidth - kLabelWidth) / scale.end);
    return scale;
}

// Seconds between axis ticks: the first round step that keeps ticks 60 pixels apart.
double tickStep(const Scale& scale) {
    // At 40 pixels a second a step of 1 gives 40 pixels, too close, so 2 with 80 is taken; at 4
    // pixels a second it is 20, also 80 pixels apart.
    for (double step : {1.0, 2.0, 5.0, 10.0, 20.0, 30.0, 60.0, 120.0, 300.0, 600.0, 1800.0})
        if (step * scale.perSecond >= 60) return step;
    return 3600;
}

std::string axis(const Scale& scale) {
    std::string svg = "<g class=\"axis\">";
    const double step = tickStep(scale);
    // The lines run to 100% of the SVG's height, so the axis needs no knowledge of how many rows
    // are shown.
    for (double t = 0; t <= scale.end; t += step)
        svg += "<line x1=\"" + fixed(scale.x(t)) + "\" x2=\"" + fixed(scale.x(t)) +
               "\" y1=\"16\" y2=\"100%\"/><text x=\"" + fixed(scale.x(t) + 2) + "\" y=\"12\">" +
               fixed(t, 0) + " s</text>";
    return svg + "</g>";
}

std::string mark(const ReportEvent& e, const Scale& scale, double y, const std::string& kind,
                 const std::string& note = "") {
    // The bar is 3 pixels wide around the moment and leaves 3 pixels free above and below in its
    // row: for y = 56 it covers 59 to 73. The title serves as the browser's tooltip and as the
    // text the script copies on a click; the k- class picks the colour in kStyle.
    return "<rect class=\"m k-" + kind + "\" x=\"" + fixed(scale.x(e.t) - 1) + "\" y=\"" +
           fixed(y + 3) + "\" width=\"3\" height=\"" + fixed(kRowHeight - 6) + "\"><title>" +
           escape(e.line + note) + "</title></rect>";
}

std::string sceneBand(const ReportRun& run, const Scale& scale) {
    std::string svg = "<g class=\"scenes\"><text class=\"label\" x=\"4\" y=\"" +
                      fixed(kAxisHeight + 19) + "\">scenes</text>";
    std::map<std::string, size_t> colours;
    // Pointers into run.events, which stay valid because the run is not changed while the page is
    // built.
    std::vector<const ReportEvent*> starts;
    for (const ReportEvent& e : run.events)
        if (e.ev == "scene_running") starts.push_back(&e);
    for (size_t i = 0; i < starts.size(); ++i) {
        const ReportEvent& e = *starts[i];
        // A scene lasts until the next one starts; the last one is drawn to the end of the scale.
        const double until = i + 1 < starts.size() ? starts[i + 1]->t : scale.end;
        // emplace leaves a known name alone, so a scene that comes back keeps its colour: menu,
        // game, menu gets 0, 1, 0.
        const size_t colour = colours.emplace(e.name, colours.size()).first->second;
        // Two scenes starting at the same moment would give a width of 0; one pixel keeps the
        // first visible.
        const double x = scale.x(e.t), w = std::max(1.0, scale.x(until) - x);
        svg += "<g class=\"m band\" data-scene=\"" + escape(e.name) + "\"><rect x=\"" + fixed(x) +
               "\" y=\"" + fixed(kAxisHeight) + "\" width=\"" + fixed(w) + "\" height=\"" +
               fixed(kBandHeight) + "\" fill=\"" +
               kSceneColours[colour % std::size(kSceneColours)] + "\"/><text x=\"" + fixed(x + 3) +
               "\" y=\"" + fixed(kAxisHeight + 19) + "\">" + escape(e.name) + "</text><title>" +
               escape(e.line) + "</title></g>";
    }
    return svg + "</g>";
}

// The screen each monkey event was played on: the scene running when it came.
std::vector<std::string> monkeyScreens(const ReportRun& run) {
    // Holds one entry for each event, at the same index as in run.events, because callers look
    // screens up by event index. It is empty for an event that is not a played monkey event, and
    // for one that came before the first scene.
    std::vector<std::string> screens;
    std::string screen;
    for (const ReportEvent& e : run.events) {
        if (e.ev == "scene_running") screen = e.name;
        screens.push_back(e.ev == "monkey" && e.played ? screen : "");
    }
    return screens;
}

// Leaves out the monkey row when the run has no monkey events. The rows below it then move up, so
// a row's height must come from this list and not from kRows.
std::vector<std::string> rowsShown(const ReportRun& run) {
    std::vector<std::string> rows;
    for (const char* row : kRows) {
        const bool monkeyRow = std::string(row) == "monkey";
        if (!monkeyRow || run.monkeyEvents) rows.push_back(row);
    }
    return rows;
}

std::string markRows(const ReportRun& run, const Scale& scale,
                     const std::vector<std::string>& rows) {
    const std::vector<std::string> screens = monkeyScreens(run);
    // Marks are gathered by row first, since events come in time order with the rows mixed, while
    // the SVG groups each row's marks with its stripe.
    std::map<std::string, std::string> marks;
    for (size_t i = 0; i < run.events.size(); ++i) {
        const ReportEvent& e = run.events[i];
        const std::string row = reportRow(e.ev);
        const auto at = std::find(rows.begin(), rows.end(), row);
        // Scene starts and state hashes end here, as their row is "", which is not in the list.
        if (at == rows.end()) continue;
        // The first row starts at 22 + 30 + 4 = 56 and the third at 96. The same sum places the
        // stripes below, so the two have to change together.
        const double y = kAxisHeight + kBandHeight + 4 + double(at - rows.begin()) * kRowHeight;
        const std::string note = screens[i].empty() ? "" : "  (on " + screens[i] + ")";
        // In the monkey row the class carries the event's name instead of its kind, which would be
        // the same for the whole row; the style colours that row by data-row.
        marks[row] += mark(e, scale, y, row == "monkey" ? e.name : e.ev, note);
    }
    std::string svg;
    for (size_t r = 0; r < rows.size(); ++r) {
        const double y = kAxisHeight + kBandHeight + 4 + double(r) * kRowHeight;
        // SVG paints in document order, so the stripe comes before the marks or it would cover
        // them.
        svg += "<g class=\"row\" data-row=\"" + rows[r] + "\"><rect class=\"stripe\" x=\"0\" y=\"" +
               fixed(y) + "\" width=\"100%\" height=\"" + fixed(kRowHeight) +
               "\"/><text class=\"label\" x=\"4\" y=\"" + fixed(y + 14) + "\">" + rows[r] +
               "</text>" + marks[rows[r]] + "</g>";
    }
    return svg;
}

// Thumbnails under the timeline at their moment, in as many lanes as keep them apart.
std::string shotStrip(const ReportRun& run, const Scale& scale) {
    // The x at which each lane is free again, counting a gap of 6 pixels after its last thumbnail.
    std::vector<double> laneEnds;
    std::string html;
    for (const ReportShot& shot : run.shots) {
        const std::string& picture = shot.picture;
        const double left = scale.x(shot.t) - kThumbWidth / 2.0;
        size_t lane = 0;
        // Takes the first lane that is free at this x. At 40 pixels a second, shots at 0, 1 and 2
        // s have left edges 93, 133 and 173: the first fills lane 0 up to 153, the second goes to
        // lane 1, and the third fits lane 0 again.
        while (lane < laneEnds.size() && laneEnds[lane] > left)
            ++lane;
        if (lane == laneEnds.size()) laneEnds.push_back(0);
        laneEnds[lane] = left + kThumbWidth + 6;
        // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is
        // kept.
        const std::string name = shot.file.substr(shot.file.find_last_of('/') + 1);
        html += "<figure class=\"shot\" style=\"left:" + fixed(std::max(0.0, left)) +
                "px;top:" + std::to_string(lane * kLaneHeight) + "px\" title=\"" +
                escape(shot.file) + " at " + fixed(shot.t, 3) + " s, frame " +
                std::to_string(shot.frame) + "\">" +
                (picture.empty() ? "<div class=\"nopicture\">unreadable</div>"
                                 : "<img alt=\"" + escape(name) + "\" src=\"" + picture + "\">") +
                "<figcaption>" + fixed(shot.t, 1) + " s " + escape(name) + "</figcaption></figure>";
    }
    // The thumbnails are positioned absolutely and give the div no height of their own, so it is
    // set from the lanes; with no shots one lane's space remains.
    const size_t lanes = std::max<size_t>(laneEnds.size(), 1);
    return "<div class=\"shots\" style=\"width:" + fixed(scale.width()) +
           "px;height:" + std::to_string(lanes * kLaneHeight) + "px\">" + html + "</div>";
}

std::string timeline(const ReportRun& run) {
    const Scale scale = scaleOf(run);
    const std::vector<std::string> rows = rowsShown(run);
    // Four pixels above the rows, as in markRows, and four below: eight rows make 22 + 30 + 8 +
    // 160 = 220.
    const double height = kAxisHeight + kBandHeight + 8 + double(rows.size()) * kRowHeight;
    // The strip sits in the same scrolling div as the SVG, so thumbnails stay under their moment
    // when the timeline is scrolled sideways.
    return "<div class=\"timeline\"><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           fixed(scale.width()) + "\" height=\"" + fixed(height) + "\">" +
           markRows(run, scale, rows) + sceneBand(run, scale) + axis(scale) + "</svg>" +
           shotStrip(run, scale) + "</div>";
}

std::string header(const ReportRun& run) {
    std::string command = "qorvash";
    // Each word is quoted for the shell here and the joined line is escaped for HTML when it is
    // inserted; the two steps guard against different characters and both are needed.
    for (const std::string& word : run.commandLine)
        command += " " + shellWord(word);
    std::string html;
    if (!run.failure.empty())
        html += "<p class=\"failure\">exit " + std::to_string(run.exitCode) + ": " +
                escape(run.failure) + "</p>";
    // Length and frame count are those of the last event in the list, not of a later screenshot,
    // and 0 when there are no events.
    const double end = run.events.empty() ? 0 : run.events.back().t;
    const uint64_t frames = run.events.empty() ? 0 : run.events.back().frame;
    html += "<h1>qorvash run</h1><table class=\"facts\"><tr><th>command</th><td><code>" +
            escape(command) + "</code></td></tr><tr><th>seed</th><td>" + std::to_string(run.seed) +
            "</td></tr><tr><th>version</th><td>" + escape(run.version) +
            "</td></tr><tr><th>date</th><td>" + escape(run.date) +
            "</td></tr><tr><th>exit code</th><td>" + std::to_string(run.exitCode) +
            "</td></tr><tr><th>length</th><td>" + fixed(end, 3) + " s of virtual time, " +
            std::to_string(frames) + " frames, " + std::to_string(run.events.size()) +
            " trace lines, " + std::to_string(run.shots.size()) + " screenshots</td></tr>";
    if (run.eventsLeftOut)
        html += "<tr><th>left out</th><td>" + std::to_string(run.eventsLeftOut) +
                " trace lines after the first " + std::to_string(run.events.size()) +
                " (see the trace file)</td></tr>";
    return html + "</table>";
}

std::string monkeySection(const ReportRun& run) {
    if (!run.monkeyEvents) return "";
    const std::vector<std::string> screens = monkeyScreens(run);
    std::map<std::string, std::map<std::string, int>> counts;
    // Totals over the screens, used for its keys: they give the table the same columns in the same
    // order for each screen.
    std::map<std::string, int> ops;
    std::string rows;
    size_t listed = 0;
    for (size_t i = 0; i < run.events.size(); ++i) {
        const ReportEvent& e = run.events[i];
        if (e.ev != "monkey" || !e.played) continue;
        // Counted before the row limit is tested, so the table of counts covers every played
        // event.
        ++counts[screens[i]][e.name];
        ++ops[e.name];
        // Keeps counting past the limit so that the total can be told below. The number in a row
        // is read after the increment and so starts at 1; event 2001 is counted but gets no row.
        if (listed++ >= kMaxMonkeyRows) continue;
        rows += "<tr><td>" + std::to_string(listed) + "</td><td>" + fixed(e.t, 3) + "</td><td>" +
                std::to_string(e.frame) + "</td><td>" + escape(screens[i]) + "</td><td>" +
                escape(e.name) + "</td><td><code>" + escape(e.line) + "</code></td></tr>";
    }
    const std::string replay = "qorvash --headless --monkey " + std::to_string(run.monkeyEvents) +
                               " --seed " + std::to_string(run.seed);
    std::string table = "<table class=\"counts\"><tr><th>screen</th>";
    for (const auto& [op, n] : ops)
        table += "<th>" + escape(op) + "</th>";
    table += "</tr>";
    for (const auto& [screen, byOp] : counts) {
        table += "<tr><th>" + escape(screen) + "</th>";
        // An event kind that never came on this screen has no entry in byOp, and at() would throw
        // for it, hence the test and the 0.
        for (const auto& [op, n] : ops)
            table += "<td>" + std::to_string(byOp.count(op) ? byOp.at(op) : 0) + "</td>";
        table += "</tr>";
    }
    return "<h2>monkey</h2><p class=\"replay\">seed " + std::to_string(run.seed) +
           "; replay with <code>" + replay + "</code></p>" + table + "</table>" +
           (listed > kMaxMonkeyRows ? "<p>the first " + std::to_string(kMaxMonkeyRows) + " of " +
                                          std::to_string(listed) + " events:</p>"
                                    : "") +
           "<table class=\"events\"><tr><th>#</th><th>t</th><th>frame</th><th>screen</th>"
           "<th>kind</th><th>trace line</th></tr>" +
           rows + "</table>";
}

// The k- classes are the event kinds that mark() writes; the k-effect selector matches by
// substring and so covers the three effect kinds. The monkey and other rows are coloured by row,
// as their class names are not a fixed set. The huge shadow of an enlarged picture dims the page
// around it.
const char* const kStyle = R"(<style>
body{font:14px system-ui,sans-serif;margin:16px;color:#222}
h1{font-size:20px;margin:8px 0}h2{font-size:16px;margin:18px 0 6px}
.failure{background:#fde2e1;border:2px solid #c0392b;padding:8px;font:14px monospace;white-space:pre-wrap}
.facts th,.counts th{text-align:left;padding-right:12px;font-weight:600}
table{border-collapse:collapse}td,th{padding:2px 6px;vertical-align:top}
.events td{border-top:1px solid #eee;font-size:12px}
#picked{position:sticky;top:0;background:#fffbe6;border:1px solid #e6d8a0;padding:6px;
 font:12px monospace;white-space:pre-wrap;min-height:1.2em;z-index:5}
.timeline{overflow-x:auto;border:1px solid #ccc;position:relative}
.timeline svg{display:block;font:11px system-ui,sans-serif}
.axis line{stroke:#ddd}.axis text{fill:#666}
.stripe{fill:#fafafa}.row:nth-child(even) .stripe{fill:#f0f0f0}
.label{fill:#444;font-weight:600}
.band text{fill:#333}.m{cursor:pointer}.m.on{stroke:#000;stroke-width:2}
.k-log{fill:#888}.k-setting,.k-flush{fill:#2a9d8f}.k-host,.k-url{fill:#e76f51}
.k-ads,.k-review,.k-analytics{fill:#9b5de5}.k-shot,.k-capture,.k-dump{fill:#264653}
[class*="k-effect"],.k-music,.k-music_volume{fill:#f4a261}
.row[data-row=monkey] .m{fill:#d62828}.row[data-row=other] .m{fill:#577590}
.shots{position:relative}
.shot{position:absolute;margin:0;width:54px;font-size:10px;text-align:center;cursor:zoom-in}
.shot img{width:54px;height:96px;border:1px solid #999;display:block}
.shot.big{z-index:20;cursor:zoom-out}
.shot.big img{position:fixed;top:2vh;left:50%;transform:translateX(-50%);width:auto;
 height:96vh;box-shadow:0 0 0 100vmax rgba(0,0,0,.6)}
.nopicture{width:54px;height:96px;border:1px dashed #c00}
</style>)";

// One listener on the timeline serves the shots and the marks. A shot is tested first and ends the
// handling. An element of class m needs a title inside, as mark() and sceneBand() write it, or the
// click would fail on null.
const char* const kScript = R"(<script>
const picked = document.getElementById("picked");
document.querySelector(".timeline").addEventListener("click", (event) => {
  const shot = event.target.closest(".shot");
  if (shot) return shot.classList.toggle("big");
  const mark = event.target.closest(".m");
  if (!mark) return;
  document.querySelectorAll(".m.on").forEach((m) => m.classList.remove("on"));
  mark.classList.add("on");
  picked.textContent = mark.querySelector("title").textContent;
});
document.addEventListener("keydown", (event) => {
  if (event.key === "Escape") document.querySelectorAll(".shot.big").forEach((s) => s.classList.remove("big"));
});
</script>)";

} // namespace

// The script runs as soon as the browser reaches it and looks up the picked line and the timeline
// at once, so it has to stay after both.
std::string reportPage(const ReportRun& run) {
    return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>qorvash run" +
           std::string(run.failure.empty() ? "" : " (failed)") + "</title>" + kStyle +
           "</head><body>" + header(run) +
           "<h2>timeline</h2><pre id=\"picked\">hover or click a mark for its trace line</pre>" +
           timeline(run) + monkeySection(run) + kScript + "</body></html>\n";
}

} // namespace runner
