// The application base: the instance pointer, link opening and the desktop opener.
#include "engine/platform/Application.h"

#include "engine/core/LargeBuffers.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

Application* instance = nullptr;

Application::UrlOpener& opener() {
    static Application::UrlOpener current;
    return current;
}

bool startsWithNoCase(const std::string& text, const char* prefix) {
    size_t n = std::strlen(prefix);
    if (text.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

bool isWebUrl(const std::string& url) {
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return false;
    return startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
}

// What a launched opener writes, read as it comes and logged line by line.
struct OpenerOutput {
    int fd = -1;
    std::string partial;
};

std::vector<OpenerOutput>& openerOutputs() {
    static std::vector<OpenerOutput> outputs;
    return outputs;
}

void logOpenerLine(const std::string& line) {
    if (!line.empty()) log("openURL: xdg-open: %s", line.c_str());
}

// Reads what is there; false once the opener and all it started have closed their end.
bool relay(OpenerOutput& output) {
    char buffer[512];
    for (;;) {
        const ssize_t got = ::read(output.fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
        if (got <= 0) {
            logOpenerLine(output.partial);
            ::close(output.fd);
            return false;
        }
        output.partial.append(buffer, size_t(got));
        for (size_t end; (end = output.partial.find('\n')) != std::string::npos;) {
            logOpenerLine(output.partial.substr(0, end));
            output.partial.erase(0, end + 1);
        }
    }
}

// The child forks again and exits at once, so the browser's launcher is never our zombie and
// the caller never waits for it. A close-on-exec pipe carries errno back if the exec fails;
// another takes the launcher's standard output and error, which would otherwise land on our
// terminal. Returns 0 or the errno of what failed.
int spawnXdgOpen(const std::string& url) {
    int status[2], output[2];
    if (::pipe2(status, O_CLOEXEC) != 0) return errno;
    if (::pipe2(output, O_CLOEXEC) != 0) {
        const int error = errno;
        ::close(status[0]);
        ::close(status[1]);
        return error;
    }
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t child = ::fork();
    if (child == 0) {
        pid_t grandchild = ::fork();
        if (grandchild > 0) ::_exit(0);
        if (grandchild == 0 && ::dup2(output[1], STDOUT_FILENO) >= 0 &&
            ::dup2(output[1], STDERR_FILENO) >= 0)
            ::execvp(argv[0], const_cast<char* const*>(argv));
        // Only reached when the second fork, the redirection or the exec failed.
        int error = errno;
        ssize_t written = ::write(status[1], &error, sizeof error);
        ::_exit(written == sizeof error ? 1 : 2);
    }
    int error = child < 0 ? errno : 0;
    ::close(status[1]);
    ::close(output[1]);
    if (child > 0) {
        ::waitpid(child, nullptr, 0);
        if (::read(status[0], &error, sizeof error) != sizeof error) error = 0;
    }
    ::close(status[0]);
    if (child > 0 && ::fcntl(output[0], F_SETFL, O_NONBLOCK) == 0) {
        openerOutputs().push_back({output[0], {}});
        return error;
    }
    ::close(output[0]);
    return error;
}

} // namespace

Application* Application::getInstance() {
    return instance;
}

Application::Application() {
    instance = this;
    mapLargeBuffersApart();
}

Application::~Application() {
    if (instance == this) instance = nullptr;
}

bool Application::openURL(const std::string& url) {
    if (Trace::enabled()) Trace::emit(TraceEvent("url").add("url", url));
    if (!opener()) {
        log("openURL: no opener on this platform, not opened: %s", url.c_str());
        return false;
    }
    return opener()(url);
}

void Application::setUrlOpener(UrlOpener newOpener) {
    opener() = std::move(newOpener);
}

void Application::relayOpenerOutput() {
    std::vector<OpenerOutput>& outputs = openerOutputs();
    outputs.erase(std::remove_if(outputs.begin(), outputs.end(),
                                 [](OpenerOutput& output) { return !relay(output); }),
                  outputs.end());
}

bool Application::openUrlOnDesktop(const std::string& url) {
    if (!isWebUrl(url)) {
        log("openURL: only http and https links are opened, not: %s", url.c_str());
        return false;
    }
    int error = spawnXdgOpen(url);
    if (error == 0) return true;
    log("openURL: cannot run xdg-open: %s", std::strerror(error));
    return false;
}

} // namespace engine
