// The Java VM the library runs in: cached by the library's load hook, which also installs the
// JNI host backend and runs the app's init hook. Any thread can get a JNIEnv: threads the VM
// does not know are attached on first use and detached when they end.
#pragma once

#include <jni.h>

#include <functional>

namespace engine::jni {

// Runs inside the load hook, on the thread loading the library: the place to keep the app's
// classes (keepClass) so that other threads can resolve them.
void setAppInitHook(std::function<void()> hook);

// The body of the library's JNI_OnLoad; returns the JNI version the library needs.
jint onLoad(JavaVM* vm);

// This thread's JNIEnv, attaching the thread if needed; nullptr before onLoad or if the VM
// refuses (logged).
JNIEnv* currentEnv();

} // namespace engine::jni

// Exports the library's JNI_OnLoad in one line, running `hook` as the app's init hook.
#define ENGINE_JNI_ON_LOAD(hook)                                                                   \
    extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {                                      \
        engine::jni::setAppInitHook(hook);                                                         \
        return engine::jni::onLoad(vm);                                                            \
    }
