// Recording handlers of the scripted host.
#include "engine/platform/ScriptedHost.h"

#include <algorithm>

namespace engine {

// Plays the methods of one class path by registering handlers that log each call and, for bool
// methods, answer from a table of results by method name. The answer is looked up when the call
// comes, so setResult changes it without registering again. The log and the table share this
// class's own mutex, separate from the registry's. The handlers capture this and must not run
// after the object is gone.
ScriptedHost::ScriptedHost(std::string classPath) : classPath_(std::move(classPath)) {}

void ScriptedHost::provideBool(const std::string& method, bool value) {
    {
        // The result is stored before the handler is registered, so the first call already finds
        // it, and the lock is let go before addBool takes the registry's.
        std::lock_guard lock(mutex_);
        results_[method] = value;
    }
    addBool(classPath_, method, [this, method] {
        record({method, kHostBoolSignature, {}});
        return result(method);
    });
}

void ScriptedHost::provideVoid(const std::string& method) {
    addVoid(classPath_, method, [this, method] { record({method, kHostVoidSignature, {}}); });
}

void ScriptedHost::provideVoidString(const std::string& method) {
    addVoidString(classPath_, method, [this, method](const std::string& text) {
        record({method, kHostStringSignature, {text}});
    });
}

void ScriptedHost::setResult(const std::string& method, bool value) {
    // A void method of the same name does not count here: the bool one is then added beside it.
    if (!has(classPath_, method, kHostBoolSignature)) {
        provideBool(method, value);
        return;
    }
    std::lock_guard lock(mutex_);
    results_[method] = value;
}

void ScriptedHost::removeMethod(const std::string& method) {
    // The recorded calls and the stored result stay; a later setResult finds no handler and
    // provides the method again.
    remove(classPath_, method);
}

std::vector<ScriptedHost::Call> ScriptedHost::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

size_t ScriptedHost::count(const std::string& method) const {
    std::lock_guard lock(mutex_);
    return size_t(std::count_if(calls_.begin(), calls_.end(),
                                [&](const Call& call) { return call.method == method; }));
}

void ScriptedHost::clearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

void ScriptedHost::record(Call call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

bool ScriptedHost::result(const std::string& method) const {
    std::lock_guard lock(mutex_);
    auto it = results_.find(method);
    return it != results_.end() && it->second;
}

} // namespace engine
