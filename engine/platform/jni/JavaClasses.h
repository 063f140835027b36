// Finding the app's classes from any thread. FindClass on a thread attached from native code
// searches only the system class loader, so classes are kept as global references, and the
// app's class loader is cached from the first class kept.
#pragma once

#include <jni.h>

namespace engine::jni {

// Resolves a class (slash-separated path) and keeps it and its class loader for every thread.
// Call it where FindClass sees the app's classes: in the app init hook or on a Java thread.
bool keepClass(const char* classPath);

// A local reference to the class, or nullptr with no exception left pending. Tries the kept
// classes, then FindClass, then the cached class loader; a class found is kept.
jclass findClass(JNIEnv* env, const char* classPath);

} // namespace engine::jni
