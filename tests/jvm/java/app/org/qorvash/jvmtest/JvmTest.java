// The JVM test's driver: loads the test library (the engine's JNI host calls behind the
// game's kind of load hook) and checks host calls made from Java threads and from threads
// attached from native code, and callbacks reaching the main thread's queue.
package org.qorvash.jvmtest;

import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.concurrent.CountDownLatch;

public final class JvmTest {
    private JvmTest() {}

    static final String HOST = "org/qorvash/jvmtest/Host";
    static final String OTHER = "org/qorvash/jvmtest/OtherHost";
    static final String STRING_SIG = "(Ljava/lang/String;)V";

    // Each returns {found, done, value}.
    static native boolean[] callBool(String classPath, String method, String signature);
    static native boolean[] callVoid(String classPath, String method, String signature);
    static native boolean[] callString(String classPath, String method, String signature,
                                       byte[] utf8);
    // Throws, then calls the host with that exception pending.
    static native boolean[] callBoolAfterThrowing(String classPath, String method,
                                                  String signature);
    // The trace events (JSON) since the last call.
    static native String[] takeTrace();
    static native boolean appInitRan();
    // Every thread makes the game's kinds of calls, one to ThreadHost, and one to a missing
    // method, `rounds` times; the number of calls that did not answer as expected.
    static native int callFromNativeThreads(int threads, int rounds);
    // `calls` host calls in one native frame, then Host.probeSurvivors(); -1 if a call failed.
    static native int leakProbe(int calls, boolean onNativeThread);
    // Posts (thread, seq) to the main thread's queue, directly or through the scripted ads.
    static native void post(int thread, int seq);
    // Drains the queue as the main thread; null when every post arrived in order, on this
    // thread, and none before the drain, or what went wrong.
    static native String drainQueue(int threads, int perThread);

    private static int passed;
    private static int failed;
    private static final List<String> failures = new ArrayList<>();

    public static int run(String library) {
        System.load(library);
        test("app init hook ran inside the load hook", JvmTest::appInit);
        test("bool results come back", JvmTest::boolResults);
        test("void methods are called", JvmTest::voidMethods);
        test("missing methods are not found and log one line", JvmTest::missingMethods);
        test("strings arrive intact", JvmTest::strings);
        test("a null string calls nothing", JvmTest::nullString);
        test("Java exceptions are cleared and logged", JvmTest::exceptions);
        test("calls from many Java threads", JvmTest::javaThreads);
        test("calls from native threads", JvmTest::nativeThreads);
        test("no local reference leak on a Java thread", () -> leaks(false));
        test("no local reference leak on a native thread", () -> leaks(true));
        test("posts from many Java threads reach the main thread in order", JvmTest::queueOrder);
        for (String failure : failures)
            System.out.println("FAILED: " + failure);
        System.out.println(passed + " passed, " + failed + " failed");
        return failed;
    }

    interface Body {
        void run() throws Exception;
    }

    private static void test(String name, Body body) {
        Host.reset();
        takeTrace();
        int before = failures.size();
        try {
            body.run();
        } catch (Throwable error) {
            failures.add(name + ": threw " + error);
        }
        if (failures.size() == before) {
            ++passed;
            System.out.println("ok: " + name);
        } else {
            ++failed;
        }
    }

    private static void check(boolean ok, String what) {
        if (!ok) failures.add(what);
    }

    private static void expectResult(boolean[] result, boolean found, boolean done, boolean value,
                                     String what) {
        check(Arrays.equals(result, new boolean[] {found, done, value}),
              what + ": expected " + Arrays.toString(new boolean[] {found, done, value}) +
                  ", got " + Arrays.toString(result));
    }

    private static List<String> ofType(String[] events, String ev) {
        List<String> out = new ArrayList<>();
        for (String event : events)
            if (event.contains("\"ev\":\"" + ev + "\"")) out.add(event);
        return out;
    }

    private static void appInit() {
        check(appInitRan(), "the hook did not run or could not keep the host class");
    }

    private static void boolResults() {
        for (boolean value : new boolean[] {true, false, true}) {
            Host.fullAdResult = value;
            expectResult(callBool(HOST, "showApplovinFullAd", "()Z"), true, true, value,
                         "showApplovinFullAd");
        }
        check(Host.fullAdCalls.get() == 3, "showApplovinFullAd calls: " + Host.fullAdCalls.get());
        String[] events = takeTrace();
        List<String> host = ofType(events, "host");
        check(host.size() == 3, "host events: " + host);
        check(host.get(0).endsWith("\"class\":\"" + HOST +
                                   "\",\"method\":\"showApplovinFullAd\",\"sig\":\"()Z\","
                                   + "\"args\":[],\"found\":true,\"result\":true}"),
              "host event: " + host.get(0));
        check(ofType(events, "log").isEmpty(), "log lines: " + Arrays.toString(events));
    }

    private static void voidMethods() {
        expectResult(callVoid(HOST, "BannerLoad", "()V"), true, true, false, "BannerLoad");
        expectResult(callVoid(HOST, "showExitPop", "()V"), true, true, false, "showExitPop");
        expectResult(callVoid(HOST, "showLoadingBar", "()V"), true, true, false, "showLoadingBar");
        expectResult(callVoid(OTHER, "ping", "()V"), true, true, false, "OtherHost.ping");
        check(Host.bannerCalls.get() == 1 && Host.exitCalls.get() == 1 &&
                  Host.loadingCalls.get() == 1,
              "void calls: " + Host.bannerCalls + " " + Host.exitCalls + " " + Host.loadingCalls);
        check(Host.fullAdCalls.get() == 0 && Host.shareCalls.get() == 0,
              "other methods were called");
    }

    private static void missingMethods() {
        String[][] cases = {
            {HOST, "showApplovinFullAdd", "()Z"},
            {HOST, "showExitPop", "()Z"},
            {"org/qorvash/jvmtest/NoSuchHost", "showExitPop", "()V"},
            {HOST, "sharePhoto", "()V"},
            {HOST, "showLoadingBar", STRING_SIG},
        };
        for (String[] c : cases) {
            String what = String.join(" ", c);
            boolean[] result =
                c[2].equals("()Z") ? callBool(c[0], c[1], c[2])
                : c[2].equals("()V")
                    ? callVoid(c[0], c[1], c[2])
                    : callString(c[0], c[1], c[2], "x".getBytes(StandardCharsets.UTF_8));
            expectResult(result, false, false, false, what);
            String[] events = takeTrace();
            check(ofType(events, "log").size() == 1,
                  what + ": log lines " + Arrays.toString(events));
            List<String> host = ofType(events, "host");
            check(host.size() == 1 && host.get(0).contains("\"found\":false"),
                  what + ": host events " + host);
        }
        check(Host.exitCalls.get() + Host.shareCalls.get() + Host.loadingCalls.get() +
                      Host.fullAdCalls.get() ==
                  0,
              "a missing method reached the host");
    }

    private static void strings() {
        String[] texts = {
            "/sdcard/Qorvash/Saved_Image.png",
            "\u015f\u011f\u00fc\u00f6\u00e7\u0130\u0131 \u041f\u0440\u0438\u0432\u0435\u0442 \u4e2d\u6587 \ud83d\ude00\ud83c\udf62",
            "",
            "tab\tquote\"backslash\\",
        };
        for (String text : texts) {
            expectResult(
                callString(HOST, "sharePhoto", STRING_SIG, text.getBytes(StandardCharsets.UTF_8)),
                true, true, false, "sharePhoto " + text);
            String got = Host.shared.poll();
            check(text.equals(got), "sharePhoto got \"" + got + "\" for \"" + text + "\"");
        }
        byte[] broken = {'a',        (byte)0xC3, '(',        (byte)0xF0, (byte)0x9F,
                         (byte)0x98, 'b',        (byte)0xED, (byte)0xA0, (byte)0x80};
        callString(HOST, "sharePhoto", STRING_SIG, broken);
        String got = Host.shared.poll();
        check("a\ufffd(\ufffdb\ufffd\ufffd\ufffd".equals(got),
              "malformed UTF-8 became \"" + got + "\"");
    }

    private static void nullString() {
        expectResult(callString(HOST, "sharePhoto", STRING_SIG, null), false, false, false,
                     "null string");
        check(Host.shareCalls.get() == 0, "sharePhoto was called");
        check(ofType(takeTrace(), "log").size() == 1, "not one log line");
    }

    private static void exceptions() {
        Host.fail = true;
        Host.fullAdResult = true;
        expectResult(callBool(HOST, "showApplovinFullAd", "()Z"), true, false, false,
                     "throwing bool method");
        String[] events = takeTrace();
        List<String> log = ofType(events, "log");
        check(log.size() == 1 &&
                  log.get(0).contains("java.lang.IllegalStateException: host failure \u00fc\u4e2d"),
              "log of the exception: " + log);
        expectResult(
            callString(HOST, "sharePhoto", STRING_SIG, "p".getBytes(StandardCharsets.UTF_8)), true,
            false, false, "throwing string method");
        check(ofType(takeTrace(), "log").size() == 1, "not one log line for the second exception");
        Host.fail = false;
        expectResult(callBool(HOST, "showApplovinFullAd", "()Z"), true, true, true,
                     "call after an exception");
        takeTrace();
        expectResult(callBoolAfterThrowing(HOST, "showApplovinFullAd", "()Z"), true, true, true,
                     "call with an exception pending");
        log = ofType(takeTrace(), "log");
        check(log.size() == 1 && log.get(0).contains("left pending by the caller"),
              "log of the pending exception: " + log);
    }

    private static void javaThreads() throws InterruptedException {
        Host.fullAdResult = true;
        int threads = 8, rounds = 1000;
        CountDownLatch start = new CountDownLatch(1);
        int[] wrong = new int[threads];
        Thread[] workers = new Thread[threads];
        for (int t = 0; t < threads; ++t) {
            int index = t;
            workers[t] = new Thread(() -> {
                awaitQuietly(start);
                for (int i = 0; i < rounds; ++i) {
                    if (!callBool(HOST, "showApplovinFullAd", "()Z")[2]) ++wrong[index];
                    if (!callVoid(OTHER, "ping", "()V")[0]) ++wrong[index];
                    if (callVoid(HOST, "missing", "()V")[0]) ++wrong[index];
                }
            });
            workers[t].start();
        }
        OtherHost.pings.set(0);
        start.countDown();
        for (Thread worker : workers)
            worker.join();
        check(Arrays.stream(wrong).sum() == 0, "wrong answers " + Arrays.toString(wrong));
        check(Host.fullAdCalls.get() == threads * rounds,
              "showApplovinFullAd calls " + Host.fullAdCalls);
        check(OtherHost.pings.get() == threads * rounds, "ping calls " + OtherHost.pings);
    }

    private static void nativeThreads() {
        Host.fullAdResult = true;
        int threads = 8, rounds = 250;
        check(callFromNativeThreads(threads, rounds) == 0, "native threads got wrong answers");
        check(Host.loadingCalls.get() == threads * rounds,
              "showLoadingBar calls " + Host.loadingCalls);
        check(Host.fullAdCalls.get() == threads * rounds,
              "showApplovinFullAd calls " + Host.fullAdCalls);
        check(ThreadHost.pings.get() == threads * rounds, "ping calls " + ThreadHost.pings);
        check(Host.shared.size() == threads * rounds, "sharePhoto calls " + Host.shared.size());
        for (int t = 0; t < threads; ++t)
            check(Host.shared.contains("thread " + t + " \u00e7\ud83d\ude00"),
                  "no share from thread " + t);
        boolean attachedLeft = Thread.getAllStackTraces().keySet().stream().anyMatch(
            thread -> thread.getName().equals("engine-native"));
        check(!attachedLeft, "a native thread is still attached after it ended");
    }

    private static void leaks(boolean onNativeThread) {
        int calls = 100_000;
        Host.startProbe();
        int survivors = leakProbe(calls, onNativeThread);
        check(survivors == 0, "shared strings still referenced after the calls: " + survivors);
        check(Host.probed() == 1000, "probed strings " + Host.probed());
        int made = Host.fullAdCalls.get() + Host.loadingCalls.get() + Host.shareCalls.get();
        check(made == calls, "host calls made " + made);
    }

    private static void queueOrder() throws InterruptedException {
        int threads = 8, perThread = 2000;
        CountDownLatch start = new CountDownLatch(1);
        Thread[] workers = new Thread[threads];
        for (int t = 0; t < threads; ++t) {
            int index = t;
            workers[t] = new Thread(() -> {
                awaitQuietly(start);
                for (int seq = 0; seq < perThread; ++seq)
                    post(index, seq);
            });
            workers[t].start();
        }
        start.countDown();
        for (Thread worker : workers)
            worker.join();
        String problem = drainQueue(threads, perThread);
        check(problem == null, "queue: " + problem);
    }

    private static void awaitQuietly(CountDownLatch latch) {
        try {
            latch.await();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }
}
