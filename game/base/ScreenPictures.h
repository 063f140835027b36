// The pictures each screen shows, by the screen's name, so that a screen about to come can
// have them decoded ahead while the one before still plays.
#pragma once

#include <string>
#include <vector>

// Every picture the screen may show over its life; none for a name the game does not have.
std::vector<std::string> screenPictures(const std::string& screen);
// The files those pictures come from: the atlas pages that hold them, or their own files.
std::vector<std::string> screenTextureFiles(const std::string& screen);
// Starts decoding the screen's pictures off the main thread.
void preloadScreen(const std::string& screen);
// Keeps the screen's pictures whatever the texture budget: for a screen that is returned to at
// once, from anywhere.
void keepScreen(const std::string& screen);
