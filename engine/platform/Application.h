// Application: the base of the game's application object. The platform calls its hooks: the
// GL context attributes before the surface exists, the launch once the view is ready, and
// background / foreground as the activity leaves and returns. It also opens links.
#pragma once

#include <functional>
#include <string>

namespace engine {

class Application {
  public:
    using UrlOpener = std::function<bool(const std::string& url)>;

    // The one application object: the last one constructed, until it is destroyed.
    static Application* getInstance();

    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    // Returns whether the launch succeeded.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // Sets GLView's context attributes; the defaults stand unless overridden.
    virtual void initGLContextAttrs() {}

    // Traces the link and hands it to the opener; false when it was not opened.
    bool openURL(const std::string& url);

    // Who opens links. Until one is set (or after setting an empty one) nothing is opened and
    // each request logs that.
    static void setUrlOpener(UrlOpener opener);
    // Opens http and https links in the desktop's browser through xdg-open; refuses others.
    // What the opener and the browser it starts print goes to the log, not the terminal, as
    // relayOpenerOutput finds it.
    static bool openUrlOnDesktop(const std::string& url);
    // Logs the lines the desktop openers printed since the last call, without waiting; the
    // desktop's main loop calls it once a frame.
    static void relayOpenerOutput();
};

} // namespace engine
