// The library's JNI load hook: the engine caches the VM and installs the JNI host calls, then
// the game keeps the host activity's class for every thread and creates its application object.
#include "engine/platform/jni/JavaClasses.h"
#include "engine/platform/jni/JavaVm.h"
#include "game/app/AppInit.h"
#include "game/base/GameGlobals.h"

namespace {

void onLibraryLoaded() {
    // Host calls come from threads the VM did not start; they find the class only if kept here.
    engine::jni::keepClass(AppActivityClassName);
    // appInit names the environment by Android's struct; the desktop JDK's is JNIEnv_.
    appInit(reinterpret_cast<_JNIEnv*>(engine::jni::currentEnv()));
}

} // namespace

ENGINE_JNI_ON_LOAD(onLibraryLoaded)
