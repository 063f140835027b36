// WebStorage: a folder of the page's file system kept in the browser's IndexedDB, so what is
// written there (the settings) outlives a reload. The stored files are read in once before
// the game starts; persist() writes the folder back, one write at a time, the last asked for
// always made.
#pragma once

#include <functional>
#include <string>

namespace engine {

namespace WebStorage {

// Mounts `folder` on IndexedDB and calls `ready` once its stored files are in (also when
// they could not be read: the folder then starts empty, with a log line).
void mount(const std::string& folder, std::function<void()> ready);
// Writes the mounted folder back to IndexedDB; a failure is logged.
void persist();
// Whether a write to IndexedDB is under way or waiting.
bool persisting();

} // namespace WebStorage

} // namespace engine
