// Host calls through JNI: find the class and the static method, call it, release everything.
#include "engine/platform/jni/JniHostCalls.h"

#include "engine/core/Log.h"
#include "engine/platform/jni/JavaClasses.h"
#include "engine/platform/jni/JavaExceptions.h"
#include "engine/platform/jni/JavaLocalFrame.h"
#include "engine/platform/jni/JavaVm.h"
#include "engine/platform/jni/Utf16.h"

namespace engine::jni {
namespace {

std::string describe(const HostCall& call) {
    return "host: " + call.classPath + "." + call.method + call.signature;
}

jstring newString(JNIEnv* env, const std::string& utf8) {
    std::u16string text = utf8ToUtf16(utf8);
    return env->NewString(reinterpret_cast<const jchar*>(text.data()), jsize(text.size()));
}

// Calls a method known to exist; false when the call ended in a Java exception.
bool callFound(JNIEnv* env, const HostCall& call, jclass type, jmethodID method, bool& value) {
    if (call.returnsBool()) {
        value = env->CallStaticBooleanMethod(type, method) == JNI_TRUE;
    } else if (call.args.empty()) {
        env->CallStaticVoidMethod(type, method);
    } else {
        jstring text = newString(env, call.args.front());
        if (!text) return !clearAndLog(env, describe(call) + " could not get its string");
        env->CallStaticVoidMethod(type, method, text);
    }
    return !clearAndLog(env, describe(call) + " threw");
}

} // namespace

HostResult JniHostCalls::invoke(const HostCall& call) {
    JNIEnv* env = currentEnv();
    if (!env) {
        log("%s not called: no Java VM loaded yet", describe(call).c_str());
        return {};
    }
    // No JNI call may be made with an exception pending: one the caller left is dropped.
    clearAndLog(env, describe(call) + " found an exception pending");
    JavaLocalFrame frame(env, 4);
    if (!frame.ok()) {
        clearAndLog(env, describe(call) + " not called");
        return {};
    }
    jclass type = findClass(env, call.classPath.c_str());
    if (!type) {
        log("%s not called: class not found", describe(call).c_str());
        return {};
    }
    jmethodID method = env->GetStaticMethodID(type, call.method.c_str(), call.signature.c_str());
    if (!method) {
        clearQuietly(env);
        log("%s not called: no such static method", describe(call).c_str());
        return {};
    }
    HostResult result;
    result.found = true;
    result.done = callFound(env, call, type, method, result.value);
    if (!result.done) result.value = false;
    return result;
}

} // namespace engine::jni
