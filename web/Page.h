// What the game asks of the page around its canvas: the page's query as runner options, the
// title, the shared picture offered as a download, links opened in a new tab, the count of
// drawn frames, and the notice that the game has ended.
#pragma once

#include "runner/PageQuery.h"

#include <string>

namespace web {

// The page's query (?ads=none&host-ad=no&seed=3&pause=240). A query that does not read is
// logged and the game plays with the defaults.
runner::PageOptions readPageOptions();

void setTitle(const std::string& title);
// Offers the file as a download under its own name until withdrawn.
void offerDownload(const std::string& path);
void withdrawDownload();
bool openLink(const std::string& url);
// Counts a drawn frame (Module.qorvashFrames) that took workMs of the game's own time; the first
// one's moment is kept as Module.qorvashFirstFrameMs, ms since navigation. When the page holds a
// Module.qorvashWork of {sum, count, max}, each frame's work is added to it.
void markFrame(long frames, double workMs);
void showEnded();

} // namespace web
