// The desktop host.
#include "runner/DesktopHost.h"

#include "engine/core/Log.h"
#include "game/bridge/HostActivity.h"

#include <filesystem>

namespace runner {
namespace {

constexpr float kLoadingSeconds = 1.0f;

} // namespace

// The handlers capture this and the registry is a member, so the host must stay at one address
// while installed. Installing comes last, when every method is registered.
DesktopHost::DesktopHost(bool showsFullAd, std::string dataDir)
    : showsFullAd_(showsFullAd), dataDir_(std::move(dataDir)) {
    using namespace HostActivity;
    registry_.addBool(kClassPath, kShowFullAd.name, [this] { return showFullAd(); });
    registry_.addVoid(kClassPath, kLoadBanner.name, [this] { loadBanner(); });
    registry_.addVoidString(kClassPath, kSharePhoto.name,
                            [this](const std::string& path) { sharePhoto(path); });
    registry_.addVoid(kClassPath, kShowExitDialog.name, [this] { exitOpen_ = true; });
    // Zero means shown and just started; a second request while the bar is running starts it over.
    registry_.addVoid(kClassPath, kShowLoadingBar.name, [this] { loading_ = 0; });
    engine::HostCalls::install(&registry_);
}

DesktopHost::~DesktopHost() {
    // The body runs before the members are destroyed, so the game's calls are cut off while the
    // registry still exists.
    engine::HostCalls::install(nullptr);
}

void DesktopHost::setRecorder(std::function<void(const std::string& line)> recorder) {
    recorder_ = std::move(recorder);
}

float DesktopHost::loadingProgress() const {
    return loading_ < 0 ? -1.0f : loading_ / kLoadingSeconds;
}

void DesktopHost::leave() {
    exitOpen_ = false;
    leaving_ = true;
}

void DesktopHost::closeShareSheet() {
    // Closing a closed sheet does nothing, so the game hears one end for each share. The path is
    // cleared before the callback, which therefore sees the sheet closed.
    if (shared_.empty()) return;
    shared_.clear();
    callBack(HostActivity::kShareEnded);
}

void DesktopHost::tick(float seconds) {
    if (loading_ < 0) return;
    loading_ += seconds;
    // Two ticks of 0.5 s go from 0 to 0.5 and then to hidden, so a full bar is never reported.
    if (loading_ >= kLoadingSeconds) loading_ = -1;
}

void DesktopHost::callBack(const HostActivity::Callback& callback) {
    // Recorded first, so this line precedes whatever the callback itself causes to be recorded.
    if (recorder_) recorder_(std::string("host ") + callback.name);
    callback.run();
}

bool DesktopHost::showFullAd() {
    if (!showsFullAd_) return false;
    fullAdOpen_ = true;
    return true;
}

// The host's own banner arrives at once and asks the game to make room for it.
void DesktopHost::loadBanner() {
    // Set before the callback, so the banner already counts as shown while the game reacts.
    bannerShown_ = true;
    callBack(HostActivity::kBannerShown);
}

// The share sheet keeps a copy, as an app the picture is shared with would.
void DesktopHost::sharePhoto(const std::string& path) {
    // Absolute, so the sheet finds its picture when the data folder was given relative.
    std::error_code error;
    const std::filesystem::path folder =
        std::filesystem::absolute(std::filesystem::path(dataDir_) / "shared", error);
    const std::filesystem::path copy = folder / std::filesystem::path(path).filename();
    std::filesystem::create_directories(folder, error);
    // A picture shared again under the same name replaces the earlier copy. The error code keeps
    // failures from throwing, and a folder that could not be created shows up here as a failed
    // copy.
    std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing,
                               error);
    if (error) {
        engine::log("desktop host: cannot copy %s to %s (%s)", path.c_str(), copy.c_str(),
                    error.message().c_str());
        // No sheet opens after a failure, and closeShareSheet ignores an empty path, so the end of
        // the share is announced here instead.
        shared_.clear();
        callBack(HostActivity::kShareEnded);
        return;
    }
    shared_ = copy.string();
}

} // namespace runner
