// The desktop host backend: handlers registered under class path, method name and signature
// stand in for the host activity's static methods.
#pragma once

#include "engine/platform/HostCalls.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class HostRegistry : public HostBackend {
  public:
    void addBool(const std::string& classPath, const std::string& method,
                 std::function<bool()> handler);
    void addVoid(const std::string& classPath, const std::string& method,
                 std::function<void()> handler);
    void addVoidString(const std::string& classPath, const std::string& method,
                       std::function<void(const std::string&)> handler);
    // Removes the method under every signature.
    void remove(const std::string& classPath, const std::string& method);
    bool has(const std::string& classPath, const std::string& method,
             const std::string& signature) const;

    // Handlers run on the calling thread, outside the registry's lock.
    HostResult invoke(const HostCall& call) override;

  private:
    using Handler = std::function<bool(const std::vector<std::string>& args)>;
    struct Key {
        std::string classPath;
        std::string method;
        std::string signature;
        bool operator<(const Key& other) const;
    };

    void add(Key key, Handler handler);

    mutable std::mutex mutex_;
    std::map<Key, Handler> handlers_;
};

} // namespace engine
