// Describing and clearing Java exceptions.
#include "engine/platform/jni/JavaExceptions.h"

#include "engine/core/Log.h"
#include "engine/platform/jni/Utf16.h"

namespace engine::jni {
namespace {

// Throwable.toString(), or a fixed text when even that fails.
std::string describe(JNIEnv* env, jthrowable error) {
    // The caller must have cleared the exception being described, since these calls are not
    // allowed while one is pending.
    jclass type = env->FindClass("java/lang/Throwable");
    jmethodID toString =
        type ? env->GetMethodID(type, "toString", "()Ljava/lang/String;") : nullptr;
    jstring text =
        toString ? static_cast<jstring>(env->CallObjectMethod(error, toString)) : nullptr;
    // toString() is Java code and may throw itself, so the check comes before text is used.
    std::string out = env->ExceptionCheck() || !text ? "an exception that cannot be described"
                                                     : toUtf8(env, text);
    clearQuietly(env);
    if (text) env->DeleteLocalRef(text);
    if (type) env->DeleteLocalRef(type);
    return out;
}

} // namespace

bool clearAndLog(JNIEnv* env, const std::string& context) {
    jthrowable error = env->ExceptionOccurred();
    if (!error) return false;
    // Cleared before describing it; error still holds the exception object, so its text can be
    // read afterwards.
    env->ExceptionClear();
    log("%s: %s", context.c_str(), describe(env, error).c_str());
    env->DeleteLocalRef(error);
    return true;
}

void clearQuietly(JNIEnv* env) {
    if (env->ExceptionCheck()) env->ExceptionClear();
}

std::string toUtf8(JNIEnv* env, jstring text) {
    if (!text) return {};
    jsize length = env->GetStringLength(text);
    // Reads UTF-16 and converts it here, because JNI's own UTF-8 calls give a modified form that
    // encodes characters such as emoji differently. The length is passed along since the
    // characters need not end in a null.
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars) {
        clearQuietly(env);
        return {};
    }
    std::string out =
        utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(chars), size_t(length)));
    // Released only after the text has been copied into out.
    env->ReleaseStringChars(text, chars);
    return out;
}

} // namespace engine::jni
