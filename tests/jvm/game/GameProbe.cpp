// The main thread's side of the game's JVM test: a data folder and a running scene, frames on
// demand, and what the host's natives have done to the game.
#include "engine/core/Trace.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "game/base/GameGlobals.h"
#include "game/base/Settings.h"

#include <jni.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

// Counts settings written on any thread but the one that set the test up.
class ElsewhereSink : public engine::TraceSink {
  public:
    void write(const engine::TraceEvent& event) override {
        // Events of other kinds pass uncounted. Two "setting" events from a worker thread and one
        // from the setUp thread add 2.
        if (event.ev() == "setting" && std::this_thread::get_id() != main_) ++elsewhere;
    }
    // Starts as the thread that constructs the sink; setUp replaces it with its own caller.
    std::thread::id main_ = std::this_thread::get_id();
    // Atomic because other threads add to it while the test's thread may be reading it. setUp does
    // not zero it, so the count carries over from one set-up to the next.
    std::atomic<int> elsewhere{0};
};

ElsewhereSink sink;

} // namespace

extern "C" {

// The JVM finds this function by its exported name, which spells out package, class and method, so
// a rename on the Java side must be matched here.
JNIEXPORT void JNICALL Java_org_qorvash_jvmgame_NativeCallbacksTest_setUp(JNIEnv* env, jclass,
                                                                          jstring folder) {
    // These characters are valid only until the release below, so the path is handed over in
    // between.
    const char* path = env->GetStringUTFChars(folder, nullptr);
    engine::FileUtils::getInstance()->setWritablePath(path);
    env->ReleaseStringUTFChars(folder, path);
    engine::UserDefault::reset();
    // Set before the sink is attached, so that a first attachment already compares events with
    // this thread.
    sink.main_ = std::this_thread::get_id();
    engine::Trace::attach(&sink);
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
}

JNIEXPORT void JNICALL Java_org_qorvash_jvmgame_NativeCallbacksTest_setShareRunning(JNIEnv*, jclass,
                                                                                    jboolean on) {
    isShareRunning = on;
}

JNIEXPORT jboolean JNICALL Java_org_qorvash_jvmgame_NativeCallbacksTest_shareRunning(JNIEnv*,
                                                                                     jclass) {
    return isShareRunning;
}

JNIEXPORT void JNICALL Java_org_qorvash_jvmgame_NativeCallbacksTest_frames(JNIEnv*, jclass,
                                                                           jint count) {
    // The frames run on the calling thread, and a count of zero or less runs none.
    for (jint i = 0; i < count; ++i)
        engine::Director::getInstance()->step();
}

JNIEXPORT jfloat JNICALL Java_org_qorvash_jvmgame_NativeCallbacksTest_sceneScaleY(JNIEnv*, jclass) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // -1 stands for no running scene.
    return scene ? scene->getScaleY() : -1.0f;
}

JNIEXPORT jfloat JNICALL Java_org_qorvash_jvmgame_NativeCallbacksTest_storedRatio(JNIEnv*, jclass) {
    // The default of -1 tells a ratio that was never stored from a stored one.
    return engine::UserDefault::getInstance()->getFloatForKey(SettingKey::AdScaleRatio, -1.0f);
}

JNIEXPORT jint JNICALL
Java_org_qorvash_jvmgame_NativeCallbacksTest_settingsWrittenElsewhere(JNIEnv*, jclass) {
    return sink.elsewhere.load();
}

} // extern "C"
