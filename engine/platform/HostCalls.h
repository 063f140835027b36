// The one way to reach the host activity: look up a static method by class path, name and
// JNI signature and, when it exists, call it. What answers is an installed HostBackend (real
// JNI on Android and in the JVM tests, a registry of handlers on the desktop and in tests).
#pragma once

#include <string>
#include <vector>

namespace engine {

// The method shapes the host offers.
inline constexpr const char* kHostBoolSignature = "()Z";
inline constexpr const char* kHostVoidSignature = "()V";
inline constexpr const char* kHostStringSignature = "(Ljava/lang/String;)V";

// What one host call did.
struct HostResult {
    bool found = false; // the method exists and was called
    bool done = false;  // the call returned normally (not through a Java exception)
    bool value = false; // what a "()Z" method returned; false unless done
};

struct HostCall {
    std::string classPath;
    std::string method;
    std::string signature;
    std::vector<std::string> args; // none, or the one string of kHostStringSignature
    bool returnsBool() const { return signature == kHostBoolSignature; }
};

class HostBackend {
  public:
    virtual ~HostBackend() = default;
    // Calls the method when it exists; a backend logs one line for every call it cannot make.
    virtual HostResult invoke(const HostCall& call) = 0;
};

class HostCalls {
  public:
    // Not owned. Install before other threads call, uninstall (nullptr) after they stop.
    static void install(HostBackend* backend);

    // Each call emits one "host" trace event. Null text, a signature that does not fit the
    // entry, or no backend log one line and call nothing.
    static HostResult callStaticBool(const char* classPath, const char* method,
                                     const char* signature);
    static HostResult callStaticVoid(const char* classPath, const char* method,
                                     const char* signature);
    static HostResult callStaticVoidString(const char* classPath, const char* method,
                                           const char* signature, const char* utf8);
};

} // namespace engine
