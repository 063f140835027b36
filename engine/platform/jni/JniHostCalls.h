// The host backend of Android and the JVM tests: static methods of the host's classes, found
// and called through JNI on whatever thread calls.
#pragma once

#include "engine/platform/HostCalls.h"

namespace engine::jni {

class JniHostCalls : public HostBackend {
  public:
    // Not found (logged) before the load hook has cached the VM, for an unknown class or
    // method, or when the VM cannot make room. Java exceptions, thrown by the method or left
    // pending by the caller, are logged and cleared.
    HostResult invoke(const HostCall& call) override;
};

} // namespace engine::jni
