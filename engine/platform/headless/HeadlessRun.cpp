// Setting the engine up for a headless run and giving it back.
#include "engine/platform/headless/HeadlessRun.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/EngineReset.h"
#include "engine/platform/headless/HeadlessView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/TemporaryFolder.h"
#include "engine/storage/UserDefault.h"

namespace engine {

// Sets up the engine's singletons for a run and undoes it in reverse. open() does the folders and
// then the services; openView() adds a view and a renderer, which this object owns while the
// Director is handed plain pointers to them. That is why closing starts at the Director. The
// constructor and destructor are defined here because the header only forward-declares the types
// the unique_ptrs delete.
HeadlessRun::HeadlessRun() = default;

HeadlessRun::~HeadlessRun() {
    close();
}

std::string HeadlessRun::openFolders(const std::string& dataDir,
                                     const std::vector<std::string>& searchPaths) {
    FileUtils* files = FileUtils::getInstance();
    // Only the first call saves the folders; a second would save the run's own as the ones to give
    // back.
    if (!foldersOpen_) {
        previousWritable_ = files->getWritablePath();
        previousSearch_ = files->getSearchPaths();
        foldersOpen_ = true;
    }
    dataDir_ = dataDir;
    if (dataDir_.empty()) {
        temporaryData_ = std::make_unique<TemporaryFolder>("data");
        dataDir_ = temporaryData_->path();
        if (dataDir_.empty()) return "cannot make a temporary data folder";
    }
    // On failure foldersOpen_ stays set, so close() still restores the earlier folders.
    if (!files->setWritablePath(dataDir_))
        return "cannot use '" + dataDir_ + "' as the data folder";
    files->setSearchPaths(searchPaths);
    UserDefault::reset();
    return "";
}

void HeadlessRun::resetServices(uint32_t seed) {
    resetEngine(seed);
    AudioEngine::getInstance()->setBackend(std::make_unique<RecordingAudioBackend>());
}

std::string HeadlessRun::open(const std::string& dataDir,
                              const std::vector<std::string>& searchPaths, uint32_t seed) {
    if (std::string error = openFolders(dataDir, searchPaths); !error.empty()) return error;
    resetServices(seed);
    return "";
}

std::string HeadlessRun::openView(const std::string& name, Size frameSize,
                                  std::optional<Size> design) {
    // An earlier view goes first, so the Director never points at a view or renderer being
    // replaced.
    closeView();
    view_.reset(HeadlessView::create(name, frameSize));
    if (!view_) return "no headless GL view (EGL)";
    if (design)
        view_->setDesignResolutionSize(design->width, design->height, ResolutionPolicy::ExactFit);
    renderer_ = Renderer::create(view_.get());
    if (!renderer_) {
        // Dropped so that view() and renderer() are either both set or both null.
        view_.reset();
        return "no renderer for the headless view";
    }
    renderer_->setDrawEveryFrame(false);
    Director::getInstance()->setOpenGLView(view_.get());
    Director::getInstance()->setRenderer(renderer_.get());
    return "";
}

void HeadlessRun::closeView() {
    Director::getInstance()->detachView();
    // The renderer goes before the view it was created on, whose GL context it draws with.
    renderer_.reset();
    view_.reset();
}

void HeadlessRun::close() {
    closeView();
    resetEngine();
    // The flag lets a second close(), such as the destructor's, pass without restoring stale
    // folders.
    if (!foldersOpen_) return;
    foldersOpen_ = false;
    // A later getWritablePath would make a removed folder again, and leave it behind.
    FileUtils::getInstance()->setWritablePath(previousWritable_);
    FileUtils::getInstance()->setSearchPaths(previousSearch_);
    temporaryData_.reset();
}

} // namespace engine
