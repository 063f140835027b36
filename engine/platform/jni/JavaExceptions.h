// Pending Java exceptions: cleared and logged so that none reaches back into Java unasked.
#pragma once

#include <jni.h>

#include <string>

namespace engine::jni {

// Clears a pending exception and logs "<context>: <exception>"; false when none was pending.
bool clearAndLog(JNIEnv* env, const std::string& context);
// Clears a pending exception without a word, for lookups whose failure is an expected answer.
void clearQuietly(JNIEnv* env);

// The text of a Java string as UTF-8; empty for null.
std::string toUtf8(JNIEnv* env, jstring text);

} // namespace engine::jni
