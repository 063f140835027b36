// The host activity's native methods, exported under their JNI names. The names follow the
// activity's class path: QORVASH_HOST_JNI_PREFIX is "Java_" plus that path in JNI's mangled
// form, made by the build from the same setting as AppActivityClassName.
#include "game/bridge/HostCallbacks.h"

#include <jni.h>

#define QORVASH_JNI_JOIN(prefix, name) prefix##name
#define QORVASH_JNI_NAME(prefix, name) QORVASH_JNI_JOIN(prefix, name)
#define QORVASH_HOST_NATIVE(name)                                                                  \
    extern "C" JNIEXPORT void JNICALL QORVASH_JNI_NAME(QORVASH_HOST_JNI_PREFIX, name)(JNIEnv*,     \
                                                                                      jclass)

QORVASH_HOST_NATIVE(saveShareCallback) {
    HostCallbacks::saveShareCallback();
}

QORVASH_HOST_NATIVE(resetviewscale) {
    HostCallbacks::resetviewscale();
}

QORVASH_HOST_NATIVE(resetviewscale1) {
    HostCallbacks::resetviewscale1();
}
