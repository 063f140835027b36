// Handler lookup and dispatch for the desktop host.
#include "engine/platform/HostRegistry.h"

#include "engine/core/Log.h"

#include <tuple>

namespace engine {

// Keeps callables in a map keyed by class path, method name and signature, and runs the one a host
// call names. Each typed add wraps its callable into one shared shape, a list of strings in and a
// bool out, and files it under the signature constant of its kind. Keys compare field by field, so
// one method name can hold a handler per signature at the same time. One mutex guards the map.
bool HostRegistry::Key::operator<(const Key& other) const {
    return std::tie(classPath, method, signature) <
           std::tie(other.classPath, other.method, other.signature);
}

void HostRegistry::addBool(const std::string& classPath, const std::string& method,
                           std::function<bool()> handler) {
    add({classPath, method, kHostBoolSignature},
        [handler = std::move(handler)](const std::vector<std::string>&) { return handler(); });
}

void HostRegistry::addVoid(const std::string& classPath, const std::string& method,
                           std::function<void()> handler) {
    add({classPath, method, kHostVoidSignature},
        [handler = std::move(handler)](const std::vector<std::string>&) {
            handler();
            // A void method has no value to give, so the shared handler shape gets false.
            return false;
        });
}

void HostRegistry::addVoidString(const std::string& classPath, const std::string& method,
                                 std::function<void(const std::string&)> handler) {
    add({classPath, method, kHostStringSignature},
        [handler = std::move(handler)](const std::vector<std::string>& args) {
            // A call without arguments reaches the handler as an empty string; arguments after the
            // first are dropped.
            handler(args.empty() ? std::string() : args.front());
            return false;
        });
}

void HostRegistry::add(Key key, Handler handler) {
    std::lock_guard lock(mutex_);
    // Assigning through operator[] replaces a handler already stored under the same key.
    handlers_[std::move(key)] = std::move(handler);
}

void HostRegistry::remove(const std::string& classPath, const std::string& method) {
    std::lock_guard lock(mutex_);
    for (auto it = handlers_.begin(); it != handlers_.end();) {
        bool match = it->first.classPath == classPath && it->first.method == method;
        // erase returns the entry after the removed one, so the loop goes on without touching a
        // dead iterator.
        it = match ? handlers_.erase(it) : std::next(it);
    }
}

bool HostRegistry::has(const std::string& classPath, const std::string& method,
                       const std::string& signature) const {
    std::lock_guard lock(mutex_);
    return handlers_.count({classPath, method, signature}) > 0;
}

HostResult HostRegistry::invoke(const HostCall& call) {
    // Running a copy lets a handler call add, remove or invoke without deadlocking on the mutex,
    // and keeps it alive if its entry is removed meanwhile.
    Handler handler;
    {
        std::lock_guard lock(mutex_);
        auto it = handlers_.find({call.classPath, call.method, call.signature});
        if (it != handlers_.end()) handler = it->second;
    }
    if (!handler) {
        log("host: no static method %s.%s%s", call.classPath.c_str(), call.method.c_str(),
            call.signature.c_str());
        return {};
    }
    bool value = handler(call.args);
    return {true, true, call.returnsBool() && value};
}

} // namespace engine
