// The cached VM, thread attachment and the load hook.
#include "engine/platform/jni/JavaVm.h"

#include "engine/core/Log.h"
#include "engine/platform/HostCalls.h"
#include "engine/platform/jni/JniHostCalls.h"

#include <atomic>
#include <mutex>

namespace engine::jni {
namespace {

// Caches the Java VM at load time and gets each calling thread its JNIEnv from it. onLoad stores
// the VM, installs the host call backend and then runs the hook left by setAppInitHook, so the
// hook must be set before loading. Later, currentEnv attaches a thread the VM does not know and
// records that in a thread-local, whose destructor detaches it.
std::atomic<JavaVM*> cachedVm{nullptr};
std::mutex hookMutex;
std::function<void()> appInitHook;

// Detaches a thread this library attached when the thread ends; a thread that ends attached
// would keep the VM from shutting down.
struct AttachedThread {
    // Set only after currentEnv's own attach; a thread that was attached already leaves it null
    // and is not detached here.
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};

thread_local AttachedThread attached;

jint attach(JavaVM* vm, JNIEnv** env) {
    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("engine-native"), nullptr};
#if defined(__ANDROID__)
    return vm->AttachCurrentThread(env, &args);
#else
    return vm->AttachCurrentThread(reinterpret_cast<void**>(env), &args);
#endif
}

} // namespace

void setAppInitHook(std::function<void()> hook) {
    std::lock_guard lock(hookMutex);
    appInitHook = std::move(hook);
}

jint onLoad(JavaVM* vm) {
    // Stored before the hook runs, because currentEnv returns nullptr until then.
    cachedVm = vm;
    static JniHostCalls backend;
    HostCalls::install(&backend);
    std::function<void()> hook;
    {
        std::lock_guard lock(hookMutex);
        // Copied out so that the hook runs unlocked: calling setAppInitHook from inside it would
        // otherwise deadlock.
        hook = appInitHook;
    }
    if (hook) hook();
    return JNI_VERSION_1_6;
}

JNIEnv* currentEnv() {
    JavaVM* javaVm = cachedVm;
    if (!javaVm) return nullptr;
    if (attached.vm == javaVm) return attached.env;
    JNIEnv* env = nullptr;
    jint state = javaVm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK) return env;
    if (state != JNI_EDETACHED || attach(javaVm, &env) != JNI_OK) {
        log("jni: cannot attach this thread to the Java VM (state %d)", int(state));
        return nullptr;
    }
    attached.vm = javaVm;
    attached.env = env;
    return env;
}

} // namespace engine::jni
