// The native half of the JVM test: a library with the engine's JNI host calls behind a load
// hook written as the game writes its own, and natives through which the Java driver calls
// the facade from Java threads and from threads of its own.
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Trace.h"
#include "engine/platform/HostCalls.h"
#include "engine/platform/jni/JavaClasses.h"
#include "engine/platform/jni/JavaExceptions.h"
#include "engine/platform/jni/JavaVm.h"
#include "engine/platform/jni/Utf16.h"
#include "plugins/Ads.h"
#include "plugins/ScriptedAds.h"

#include <jni.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Class names are written with slashes, the form JNI uses for lookups. The signature below
// describes a static method taking one String and returning nothing.
constexpr const char* kHost = "org/qorvash/jvmtest/Host";
constexpr const char* kThreadOnly = "org/qorvash/jvmtest/ThreadHost";
constexpr const char* kStringSig = "(Ljava/lang/String;)V";

// Never destroyed: Java threads may still call in while the process exits.
engine::MemoryTraceSink& trace() {
    static auto* sink = new engine::MemoryTraceSink;
    return *sink;
}

// What reached the main thread's queue, in the order it ran.
struct Arrival {
    // The poster supplies thread and seq, while ranOn is filled in when the work runs.
    // drainQueue() compares the two sides to check both the order and the thread.
    int thread = 0;
    int seq = 0;
    std::thread::id ranOn;
};

// The list is shared by whatever threads run the posts and by drainQueue(), so each access goes
// through the mutex.
struct Arrivals {
    std::mutex mutex;
    std::vector<Arrival> list;
    void add(int thread, int seq) {
        std::lock_guard lock(mutex);
        // The id is read inside the posted work, so it names the thread that ran the post and not
        // the one that queued it.
        list.push_back({thread, seq, std::this_thread::get_id()});
    }
};

Arrivals& arrivals() {
    static auto* instance = new Arrivals;
    return *instance;
}

// Receives "thread:seq" placements from the scripted ads.
struct ArrivalListener : plugins::AdsListener {
    void adViewDidReceiveAd(const std::string& name) override {
        // Splits at the first colon: "3:17" becomes thread 3, seq 17. Both halves must be numbers,
        // as std::stoi throws otherwise.
        size_t colon = name.find(':');
        arrivals().add(std::stoi(name.substr(0, colon)), std::stoi(name.substr(colon + 1)));
    }
    void adViewDidFailToReceiveAdWithError(const std::string&, const std::string&) override {}
    void adViewWillPresentScreen(const std::string&) override {}
    void adViewDidDismissScreen(const std::string&) override {}
    void adViewWillDismissScreen(const std::string&) override {}
    void adViewWillLeaveApplication(const std::string&) override {}
};

plugins::ScriptedAds& ads() {
    static auto* instance = new plugins::ScriptedAds;
    return *instance;
}

// Atomic because the load hook sets it and a Java thread may read it.
std::atomic<bool> appInitRan{false};

// The work done in the load hook. The trace is attached before keepClass() so that anything logged
// there is recorded, and the flag ends up true only if the class was kept. Only kHost is kept;
// kThreadOnly is left out, so the calls in callAsTheGameDoes() also cover a class that was not
// prepared here.
void appInit() {
    engine::setLogEcho(false);
    engine::Trace::attach(&trace());
    // Allocated once and never deleted, like the sink and the ads, because the ads facade is given
    // the bare pointer.
    static ArrivalListener* listener = new ArrivalListener;
    plugins::Ads::install(&ads());
    plugins::Ads::setListener(listener);
    appInitRan = engine::jni::keepClass(kHost);
}

jbooleanArray toJava(JNIEnv* env, const engine::HostResult& result) {
    // The Java side tells the three answers apart by position alone: found, done, value. Changing
    // this order changes what every callX native reports.
    jboolean values[] = {result.found, result.done, result.value};
    jbooleanArray out = env->NewBooleanArray(3);
    // A failed allocation returns null with Java's OutOfMemoryError pending, and no further JNI
    // call is made on the array.
    if (out) env->SetBooleanArrayRegion(out, 0, 3, values);
    return out;
}

std::string text(JNIEnv* env, jstring value) {
    return engine::jni::toUtf8(env, value);
}

jstring toJava(JNIEnv* env, const std::string& utf8) {
    // Goes through UTF-16 because JNI's NewStringUTF expects modified UTF-8, which writes
    // characters above U+FFFF and the zero character differently from standard UTF-8. NewString
    // also takes an explicit length, so a zero inside the text does not end it.
    std::u16string units = engine::jni::utf8ToUtf16(utf8);
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), jsize(units.size()));
}

// The same kinds of calls the game makes; true when each answered as it should.
bool callAsTheGameDoes(int thread) {
    using engine::HostCalls;
    // The tail holds a two-byte and a four-byte UTF-8 character; the second needs a surrogate pair
    // in UTF-16. The thread number makes the text differ between threads.
    std::string shared = "thread " + std::to_string(thread) + " \xC3\xA7\xF0\x9F\x98\x80";
    engine::HostResult fullAd = HostCalls::callStaticBool(kHost, "showApplovinFullAd", "()Z");
    bool ok = fullAd.found && fullAd.value;
    // The call stands before "&& ok" here and below so that it is made even after an earlier one
    // failed. With the operands swapped, one failure would skip the rest of the round.
    ok = HostCalls::callStaticVoid(kHost, "showLoadingBar", "()V").done && ok;
    ok = HostCalls::callStaticVoid(kThreadOnly, "ping", "()V").done && ok;
    ok =
        HostCalls::callStaticVoidString(kHost, "sharePhoto", kStringSig, shared.c_str()).done && ok;
    // This call is meant to miss: the round is good only if the method is reported as not found.
    // Coming last, it is also followed by the next round's calls on the same thread, which must
    // still work after a failed lookup.
    return !HostCalls::callStaticVoid(kHost, "noSuchMethod", "()V").found && ok;
}

// Host calls in one native frame, ending with Host.probeSurvivors() from the same thread.
// The trace is off meanwhile: recording 100 000 events would only slow the probe down.
int probe(int calls) {
    engine::Trace::detach(&trace());
    bool ok = true;
    for (int i = 0; i < calls; ++i) {
        // Takes the three kinds of call in turn. With 7 calls, 0, 3 and 6 ask for a bool, 1 and 4
        // are plain, and 2 and 5 pass a string that differs each time.
        switch (i % 3) {
        case 0:
            ok = engine::HostCalls::callStaticBool(kHost, "showApplovinFullAd", "()Z").done && ok;
            break;
        case 1:
            ok = engine::HostCalls::callStaticVoid(kHost, "showLoadingBar", "()V").done && ok;
            break;
        default:
            std::string path = "probe " + std::to_string(i);
            ok = engine::HostCalls::callStaticVoidString(kHost, "sharePhoto", kStringSig,
                                                         path.c_str())
                     .done &&
                 ok;
        }
    }
    // JNI environments and local references belong to one thread, so the count is asked for on the
    // thread that made the calls, before its native frame ends.
    JNIEnv* env = engine::jni::currentEnv();
    jclass host = engine::jni::findClass(env, kHost);
    jmethodID survivors = host ? env->GetStaticMethodID(host, "probeSurvivors", "()I") : nullptr;
    jint alive = survivors ? env->CallStaticIntMethod(host, survivors) : -1;
    // The int returned by a call that threw means nothing, so it is replaced by -1. Clearing here
    // also keeps the exception from reaching the Java caller, or from staying pending when a
    // missing class or method was the cause.
    if (engine::jni::clearAndLog(env, "probe")) alive = -1;
    if (host) env->DeleteLocalRef(host);
    engine::Trace::attach(&trace());
    // -1 covers both a host call that was not done and a failed count, so a number from zero up
    // means that each call went through.
    return ok ? alive : -1;
}

} // namespace

ENGINE_JNI_ON_LOAD(appInit)

extern "C" {

JNIEXPORT jboolean JNICALL Java_org_qorvash_jvmtest_JvmTest_appInitRan(JNIEnv*, jclass) {
    return appInitRan.load();
}

JNIEXPORT jbooleanArray JNICALL Java_org_qorvash_jvmtest_JvmTest_callBool(JNIEnv* env, jclass,
                                                                          jstring classPath,
                                                                          jstring method,
                                                                          jstring signature) {
    // The temporary strings live until the end of the full expression, so the c_str() pointers
    // stay valid for the whole host call.
    return toJava(env, engine::HostCalls::callStaticBool(text(env, classPath).c_str(),
                                                         text(env, method).c_str(),
                                                         text(env, signature).c_str()));
}

JNIEXPORT jbooleanArray JNICALL Java_org_qorvash_jvmtest_JvmTest_callVoid(JNIEnv* env, jclass,
                                                                          jstring classPath,
                                                                          jstring method,
                                                                          jstring signature) {
    return toJava(env, engine::HostCalls::callStaticVoid(text(env, classPath).c_str(),
                                                         text(env, method).c_str(),
                                                         text(env, signature).c_str()));
}

JNIEXPORT jbooleanArray JNICALL Java_org_qorvash_jvmtest_JvmTest_callString(
    JNIEnv* env, jclass, jstring classPath, jstring method, jstring signature, jbyteArray utf8) {
    // The text comes as raw bytes and not as a jstring so that the driver can pass any byte
    // sequence, including ill-formed UTF-8. A null array is passed on as a null pointer, which
    // keeps it apart from an empty text.
    std::string bytes;
    if (utf8) {
        bytes.resize(size_t(env->GetArrayLength(utf8)));
        env->GetByteArrayRegion(utf8, 0, jsize(bytes.size()),
                                reinterpret_cast<jbyte*>(bytes.data()));
    }
    return toJava(env, engine::HostCalls::callStaticVoidString(
                           text(env, classPath).c_str(), text(env, method).c_str(),
                           text(env, signature).c_str(), utf8 ? bytes.c_str() : nullptr));
}

JNIEXPORT jbooleanArray JNICALL Java_org_qorvash_jvmtest_JvmTest_callBoolAfterThrowing(
    JNIEnv* env, jclass, jstring classPath, jstring method, jstring signature) {
    // The arguments are converted before the throw, because most JNI functions must not be called
    // while an exception is pending.
    std::string type = text(env, classPath), name = text(env, method), sig = text(env, signature);
    jclass error = env->FindClass("java/lang/IllegalStateException");
    env->ThrowNew(error, "left pending by the caller");
    // DeleteLocalRef is one of the few JNI functions allowed with an exception pending.
    env->DeleteLocalRef(error);
    engine::HostResult result =
        engine::HostCalls::callStaticBool(type.c_str(), name.c_str(), sig.c_str());
    // If the exception is still pending, toJava() may not create an array. Returning null lets
    // Java raise the exception in the driver.
    if (env->ExceptionCheck()) return nullptr;
    return toJava(env, result);
}

JNIEXPORT jobjectArray JNICALL Java_org_qorvash_jvmtest_JvmTest_takeTrace(JNIEnv* env, jclass) {
    // Copying and clearing are two separate steps, so this is meant for moments when no other
    // thread is recording.
    std::vector<engine::TraceEvent> events = trace().events();
    trace().clear();
    jclass stringType = env->FindClass("java/lang/String");
    jobjectArray out = env->NewObjectArray(jsize(events.size()), stringType, nullptr);
    // When the array could not be made, the loop is skipped and null goes back with the exception
    // pending.
    for (size_t i = 0; out && i < events.size(); ++i) {
        jstring line = toJava(env, events[i].toJson());
        env->SetObjectArrayElement(out, jsize(i), line);
        // Released on each turn; otherwise a long trace would hold one local reference per event
        // until the native returned.
        env->DeleteLocalRef(line);
    }
    env->DeleteLocalRef(stringType);
    return out;
}

JNIEXPORT jint JNICALL Java_org_qorvash_jvmtest_JvmTest_callFromNativeThreads(JNIEnv*, jclass,
                                                                              jint threads,
                                                                              jint rounds) {
    // The workers hold this by reference, which is valid because all are joined before the return.
    // It counts failed rounds, not failed calls: 4 threads with 50 rounds give at most 200.
    std::atomic<int> wrong{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([t, rounds, &wrong] {
            for (int i = 0; i < rounds; ++i)
                if (!callAsTheGameDoes(t)) ++wrong;
        });
    for (std::thread& worker : workers)
        worker.join();
    return wrong.load();
}

JNIEXPORT jint JNICALL Java_org_qorvash_jvmtest_JvmTest_leakProbe(JNIEnv*, jclass, jint calls,
                                                                  jboolean onNativeThread) {
    // A Java thread probes inside this native's own frame. The other case uses a fresh thread, and
    // the join makes sure alive is written before it is read.
    if (!onNativeThread) return probe(calls);
    int alive = -1;
    std::thread([&] { alive = probe(calls); }).join();
    return alive;
}

JNIEXPORT void JNICALL Java_org_qorvash_jvmtest_JvmTest_post(JNIEnv*, jclass, jint thread,
                                                             jint seq) {
    // Even numbers are posted to the queue directly and odd ones go through the scripted ads and
    // their listener. For posts 0, 1, 2 of one thread the routes alternate, so drainQueue() also
    // checks that the two keep a common order.
    if (seq % 2 == 0) {
        engine::MainThreadQueue::instance().post([thread, seq] { arrivals().add(thread, seq); });
        return;
    }
    ads().receive(std::to_string(thread) + ":" + std::to_string(seq));
}

JNIEXPORT jstring JNICALL Java_org_qorvash_jvmtest_JvmTest_drainQueue(JNIEnv* env, jclass,
                                                                      jint threads,
                                                                      jint perThread) {
    std::vector<Arrival> before;
    {
        std::lock_guard lock(arrivals().mutex);
        // Anything already here ran without waiting for the drain, which is reported as a failure.
        // The swap also empties the list, so leftovers do not count in the next check.
        before.swap(arrivals().list);
    }
    if (!before.empty()) return toJava(env, "a post ran before the main thread drained the queue");
    // The mutex must not be held here: the drained posts call add(), which locks it, and a
    // std::mutex locked twice by one thread can deadlock.
    engine::MainThreadQueue::instance().drain();
    std::vector<Arrival> list;
    {
        std::lock_guard lock(arrivals().mutex);
        list.swap(arrivals().list);
    }
    if (list.size() != size_t(threads) * size_t(perThread))
        return toJava(env, std::to_string(list.size()) + " posts arrived");
    // The number due next from each thread. Threads may interleave freely, but each must count up
    // from 0: thread 0 post 0, thread 1 post 0, thread 0 post 1 passes, while post 1 ahead of post
    // 0 of the same thread fails. A duplicate fails too, as the expected number has moved on.
    std::vector<int> next(size_t(threads), 0);
    for (const Arrival& arrival : list) {
        if (arrival.ranOn != std::this_thread::get_id())
            return toJava(env, "a post ran off the main thread");
        int& expected = next[size_t(arrival.thread)];
        if (arrival.seq != expected)
            return toJava(env, "thread " + std::to_string(arrival.thread) + ": post " +
                                   std::to_string(arrival.seq) + " arrived where " +
                                   std::to_string(expected) + " was due");
        ++expected;
    }
    // Null means success; a string says what went wrong first.
    return nullptr;
}

} // extern "C"
