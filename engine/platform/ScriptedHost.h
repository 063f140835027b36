// The host activity as tests and the headless runner play it: a HostRegistry for one class
// whose handlers record every call, with results set and methods removed from outside.
#pragma once

#include "engine/platform/HostRegistry.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class ScriptedHost : public HostRegistry {
  public:
    struct Call {
        std::string method;
        std::string signature;
        std::vector<std::string> args;
    };

    explicit ScriptedHost(std::string classPath);

    // Each provides a recording handler, replacing one of the same name and signature.
    void provideBool(const std::string& method, bool result);
    void provideVoid(const std::string& method);
    void provideVoidString(const std::string& method);
    // What the "()Z" method returns from now on; provides it when it is missing.
    void setResult(const std::string& method, bool result);
    // The host lacks the method from now on, under every signature.
    void removeMethod(const std::string& method);

    std::vector<Call> calls() const;
    size_t count(const std::string& method) const;
    void clearCalls();

  private:
    void record(Call call);
    bool result(const std::string& method) const;

    std::string classPath_;
    mutable std::mutex mutex_;
    std::map<std::string, bool> results_;
    std::vector<Call> calls_;
};

} // namespace engine
