// HeadlessRun: the engine set up for a run without a window, as the headless runner, the
// tests and the benchmarks use it: the data and asset folders, the engine's services as a
// launch finds them (recording audio, a seeded random source, the Director in virtual time),
// and an EGL view of a window size with its renderer. Closing gives back what it changed.
#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class HeadlessView;
class Renderer;
class TemporaryFolder;

class HeadlessRun {
  public:
    HeadlessRun();
    ~HeadlessRun();
    HeadlessRun(const HeadlessRun&) = delete;
    HeadlessRun& operator=(const HeadlessRun&) = delete;

    // Writes into `dataDir` (a fresh temporary folder, removed on close, when empty) and reads
    // assets from `searchPaths`; the folders found before come back on close. "" when ready,
    // otherwise what is wrong.
    std::string openFolders(const std::string& dataDir,
                            const std::vector<std::string>& searchPaths);
    const std::string& dataDir() const { return dataDir_; }

    // Every engine service as a launch finds it (resetEngine), with the recording audio back
    // end and the random source seeded with `seed`.
    void resetServices(uint32_t seed);

    // An EGL view of `frameSize` pixels (showing `design` stretched over it when given; else
    // the game sets it at launch) and its renderer, handed to the Director. The renderer draws
    // only the frames someone looks at. "" when ready, otherwise what is wrong.
    std::string openView(const std::string& name, Size frameSize,
                         std::optional<Size> design = std::nullopt);
    // The one way a view closes: the Director lets go of its scenes and of every texture
    // first (also of those loaded without a view, which have no GL name).
    void closeView();
    HeadlessView* view() const { return view_.get(); }
    Renderer* renderer() const { return renderer_.get(); }

    // openFolders, then resetServices: the engine part of every headless boot.
    std::string open(const std::string& dataDir, const std::vector<std::string>& searchPaths,
                     uint32_t seed);

    // The view closed, every engine service reset and the folders given back. Safe to call
    // twice.
    void close();

  private:
    std::unique_ptr<HeadlessView> view_;
    std::unique_ptr<Renderer> renderer_;
    std::string dataDir_;
    std::unique_ptr<TemporaryFolder> temporaryData_;
    bool foldersOpen_ = false;
    std::string previousWritable_;
    std::vector<std::string> previousSearch_;
};

} // namespace engine
