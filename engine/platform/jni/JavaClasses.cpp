// The kept classes and the cached class loader.
#include "engine/platform/jni/JavaClasses.h"

#include "engine/core/Log.h"
#include "engine/platform/jni/JavaExceptions.h"
#include "engine/platform/jni/JavaLocalFrame.h"
#include "engine/platform/jni/JavaVm.h"
#include "engine/platform/jni/Utf16.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>

namespace engine::jni {
namespace {

// Finds Java classes by slash-separated path and holds them in one cache for the process.
// findClass tries the cache, then FindClass, then the kept loader, and stores what it finds;
// keepClass uses FindClass alone and also tries to keep the class's loader. Until a loader is
// kept, the third step gives null. The mutex guards the cache, and callers receive local
// references, not the global ones.
struct Cache {
    std::mutex mutex;
    std::map<std::string, jclass> classes; // global references, kept for the process
    jobject loader = nullptr;              // global reference
    jmethodID loadClass = nullptr;
};

Cache& cache() {
    static Cache instance;
    return instance;
}

// The lock is held across no JNI call that can run Java code: loading a class can call back.
jclass cached(JNIEnv* env, const std::string& classPath) {
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    auto it = c.classes.find(classPath);
    // The caller gets a local reference of its own to delete, so the global one stays untouched.
    return it == c.classes.end() ? nullptr : static_cast<jclass>(env->NewLocalRef(it->second));
}

// A class's own loader finds the app's other classes too; the bootstrap loader (null) is not kept.
void keepLoaderOf(JNIEnv* env, jclass type) {
    JavaLocalFrame frame(env, 4);
    if (!frame.ok()) {
        clearAndLog(env, "jni: cannot cache the app's class loader");
        return;
    }
    jmethodID getLoader =
        env->GetMethodID(env->GetObjectClass(type), "getClassLoader", "()Ljava/lang/ClassLoader;");
    jobject loader = getLoader ? env->CallObjectMethod(type, getLoader) : nullptr;
    // clearAndLog stands first in the test so that it runs in each case: a pending exception must
    // be gone before the next JNI call.
    if (clearAndLog(env, "jni: cannot cache the app's class loader") || !loader) return;
    jmethodID loadClass = env->GetMethodID(env->GetObjectClass(loader), "loadClass",
                                           "(Ljava/lang/String;)Ljava/lang/Class;");
    if (clearAndLog(env, "jni: cannot cache the app's class loader") || !loadClass) return;
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    // The lookups above ran without the lock, so another thread may have got here first. The first
    // loader kept stays.
    if (c.loader) return;
    c.loader = env->NewGlobalRef(loader);
    c.loadClass = loadClass;
}

void keep(JNIEnv* env, const std::string& classPath, jclass type) {
    jclass global = static_cast<jclass>(env->NewGlobalRef(type));
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    // emplace leaves an existing entry alone, as when two threads find the same class at once; the
    // spare global reference is then deleted, or it would leak.
    if (!c.classes.emplace(classPath, global).second) env->DeleteGlobalRef(global);
}

jclass viaLoader(JNIEnv* env, const std::string& classPath) {
    Cache& c = cache();
    jobject loader = nullptr;
    jmethodID loadClass = nullptr;
    {
        std::lock_guard lock(c.mutex);
        if (!c.loader) return nullptr;
        // Taken under the lock and used after it, since loadClass runs Java code.
        loader = env->NewLocalRef(c.loader);
        loadClass = c.loadClass;
    }
    std::u16string binaryName = utf8ToUtf16(classPath);
    // loadClass wants dotted names where FindClass wants slashes: com/example/Main becomes
    // com.example.Main.
    std::replace(binaryName.begin(), binaryName.end(), u'/', u'.');
    jstring name =
        env->NewString(reinterpret_cast<const jchar*>(binaryName.data()), jsize(binaryName.size()));
    jobject type = name ? env->CallObjectMethod(loader, loadClass, name) : nullptr;
    // loadClass throws when it finds nothing; that is an ordinary miss here, and the caller sees
    // it as null.
    clearQuietly(env);
    if (name) env->DeleteLocalRef(name);
    env->DeleteLocalRef(loader);
    return static_cast<jclass>(type);
}

} // namespace

bool keepClass(const char* classPath) {
    JNIEnv* env = currentEnv();
    if (!env || !classPath) {
        log("jni: cannot keep class %s: %s", classPath ? classPath : "(null)",
            env ? "a null class path" : "no Java VM");
        return false;
    }
    jclass type = env->FindClass(classPath);
    if (!type) {
        clearAndLog(env, std::string("jni: cannot keep class ") + classPath);
        return false;
    }
    keep(env, classPath, type);
    keepLoaderOf(env, type);
    // The cache has its own global reference by now. On a thread attached from native code no
    // return to Java would free this local one.
    env->DeleteLocalRef(type);
    return true;
}

jclass findClass(JNIEnv* env, const char* classPath) {
    if (jclass type = cached(env, classPath)) return type;
    jclass type = env->FindClass(classPath);
    // A miss leaves an exception pending, which must be cleared before viaLoader makes more JNI
    // calls.
    clearQuietly(env);
    if (!type) type = viaLoader(env, classPath);
    if (type) keep(env, classPath, type);
    return type;
}

} // namespace engine::jni
