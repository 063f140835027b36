// The host activity on the desktop: its five static methods, registered under the game's host
// class path with their signatures, answer as a phone's host would, and what they open (the
// host's own full-screen ad and banner, the exit dialog, the loading bar, the share sheet, the
// notice of a link the desktop could not open) is kept here for the overlays to draw and close.
#pragma once

#include "engine/platform/HostRegistry.h"
#include "game/bridge/HostActivity.h"

#include <functional>
#include <string>

namespace runner {

class DesktopHost {
  public:
    // `showsFullAd`: whether the host's own ad network has a full-screen ad to show.
    DesktopHost(bool showsFullAd, std::string dataDir);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Told each native callback the host makes, as a scenario line ("host resetviewscale").
    void setRecorder(std::function<void(const std::string& line)> recorder);

    bool fullAdOpen() const { return fullAdOpen_; }
    bool bannerShown() const { return bannerShown_; }
    bool exitDialogOpen() const { return exitOpen_; }
    bool leaving() const { return leaving_; }
    // How far the loading bar has gone, 0 to 1; negative when it is not shown.
    float loadingProgress() const;
    // The copy of the shared picture shown in the share sheet; empty when it is closed.
    const std::string& sharedPicture() const { return shared_; }

    // The link the desktop had nothing to open with, shown until tapped away; empty when none.
    const std::string& unopenedLink() const { return unopened_; }
    void linkNotOpened(const std::string& url) { unopened_ = url; }
    void closeLinkNotice() { unopened_.clear(); }

    void closeFullAd() { fullAdOpen_ = false; }
    void leave();
    void stay() { exitOpen_ = false; }
    // The share has ended: the sheet closes and the game hears saveShareCallback.
    void closeShareSheet();
    // Real time passing: the loading bar hides itself when it is full.
    void tick(float seconds);

  private:
    void callBack(const HostActivity::Callback& callback);
    bool showFullAd();
    void loadBanner();
    void sharePhoto(const std::string& path);

    engine::HostRegistry registry_;
    bool showsFullAd_ = true;
    std::string dataDir_;
    std::function<void(const std::string&)> recorder_;
    bool fullAdOpen_ = false;
    bool bannerShown_ = false;
    bool exitOpen_ = false;
    bool leaving_ = false;
    float loading_ = -1; // seconds shown so far; negative when hidden
    std::string shared_;
    std::string unopened_;
};

} // namespace runner
