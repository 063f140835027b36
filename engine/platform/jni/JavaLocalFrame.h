// A scope of JNI local references: everything created inside is released when it ends, on
// every path, so calls from a thread with no Java frame to unwind leak nothing.
#pragma once

#include <jni.h>

namespace engine::jni {

class JavaLocalFrame {
  public:
    JavaLocalFrame(JNIEnv* env, jint capacity) : env_(env) {
        ok_ = env_->PushLocalFrame(capacity) == JNI_OK;
    }
    ~JavaLocalFrame() {
        if (ok_) env_->PopLocalFrame(nullptr);
    }
    JavaLocalFrame(const JavaLocalFrame&) = delete;
    JavaLocalFrame& operator=(const JavaLocalFrame&) = delete;

    // False when the VM could not make room (an OutOfMemoryError is then pending).
    bool ok() const { return ok_; }

  private:
    JNIEnv* env_ = nullptr;
    bool ok_ = false;
};

} // namespace engine::jni
