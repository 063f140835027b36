// The host-call facade: argument checks, the "host" trace event and dispatch to the backend.
#include "engine/platform/HostCalls.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"

#include <atomic>
#include <cstring>

namespace engine {
namespace {

// Checks a request to call a static host method, passes it to the installed backend and traces the
// outcome. The three entries differ only in the signature they expect and in whether they bring a
// string; all run through dispatch, which either logs why it refuses and returns an empty result,
// or returns what the backend answered.
std::atomic<HostBackend*> backend{nullptr};

const char* orEmpty(const char* text) {
    return text ? text : "";
}

void traceCall(const HostCall& call, const HostResult& result) {
    if (!Trace::enabled()) return;
    TraceEvent event("host");
    event.add("class", call.classPath)
        .add("method", call.method)
        .add("sig", call.signature)
        .add("args", call.args)
        .add("found", result.found);
    // Only a "()Z" method returns a value, so the other shapes get no "result" field.
    if (call.returnsBool()) event.add("result", result.value);
    Trace::emit(std::move(event));
}

// Why the call cannot be made as asked, or nullptr when it can.
const char* refusal(const char* classPath, const char* method, const char* signature,
                    const char* expected) {
    if (!classPath || !method || !signature) return "a null class path, method or signature";
    if (std::strcmp(signature, expected) != 0) return "a signature this call does not take";
    return nullptr;
}

HostResult dispatch(const char* classPath, const char* method, const char* signature,
                    const char* expected, const char* const* arg) {
    // Filled before the checks, with null text as "", so that a refused call can still be logged
    // and traced.
    HostCall call{orEmpty(classPath), orEmpty(method), orEmpty(signature), {}};
    // Loaded once, so the pointer tested below is the one called, even if install runs in between.
    HostBackend* target = backend.load();
    const char* why = refusal(classPath, method, signature, expected);
    // A null `arg` means the call takes no string; a null behind `arg` means the caller passed a
    // null string. The first reason found is kept.
    if (!why && arg && !*arg) why = "a null string argument";
    if (!why && !target) why = "no host backend installed yet";
    if (why) {
        log("host: %s.%s%s not called: %s", call.classPath.c_str(), call.method.c_str(),
            call.signature.c_str(), why);
        traceCall(call, {});
        return {};
    }
    if (arg) call.args.emplace_back(*arg);
    HostResult result = target->invoke(call);
    traceCall(call, result);
    return result;
}

} // namespace

void HostCalls::install(HostBackend* next) {
    backend = next;
}

HostResult HostCalls::callStaticBool(const char* classPath, const char* method,
                                     const char* signature) {
    return dispatch(classPath, method, signature, kHostBoolSignature, nullptr);
}

HostResult HostCalls::callStaticVoid(const char* classPath, const char* method,
                                     const char* signature) {
    return dispatch(classPath, method, signature, kHostVoidSignature, nullptr);
}

HostResult HostCalls::callStaticVoidString(const char* classPath, const char* method,
                                           const char* signature, const char* utf8) {
    // The parameter's address is never null, which is how dispatch tells a null string from no
    // string at all. dispatch copies the text, so the address is not needed after it returns.
    return dispatch(classPath, method, signature, kHostStringSignature, &utf8);
}

} // namespace engine
