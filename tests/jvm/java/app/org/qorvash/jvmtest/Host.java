// Stands in for the host activity: static methods named and typed like the five the game
// calls, recording each call.
package org.qorvash.jvmtest;

import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.ConcurrentLinkedQueue;
import java.util.concurrent.atomic.AtomicInteger;

public final class Host {
    private Host() {}

    static final AtomicInteger fullAdCalls = new AtomicInteger();
    static final AtomicInteger bannerCalls = new AtomicInteger();
    static final AtomicInteger shareCalls = new AtomicInteger();
    static final AtomicInteger exitCalls = new AtomicInteger();
    static final AtomicInteger loadingCalls = new AtomicInteger();
    static final ConcurrentLinkedQueue<String> shared = new ConcurrentLinkedQueue<>();

    static volatile boolean fullAdResult;
    static volatile boolean fail;

    // While probing, shared strings are held weakly only, to see whether native code still
    // holds them.
    private static final List<WeakReference<String>> probe = new ArrayList<>();
    private static volatile boolean probing;

    public static boolean showApplovinFullAd() {
        fullAdCalls.incrementAndGet();
        if (fail) throw new IllegalStateException("host failure \u00fc\u4e2d");
        return fullAdResult;
    }

    public static void BannerLoad() { bannerCalls.incrementAndGet(); }

    public static void sharePhoto(String path) {
        shareCalls.incrementAndGet();
        if (fail) throw new IllegalArgumentException("cannot share " + path);
        if (!probing) {
            shared.add(path);
            return;
        }
        synchronized (probe) {
            if (probe.size() < 1000) probe.add(new WeakReference<>(path));
        }
    }

    public static void showExitPop() { exitCalls.incrementAndGet(); }

    public static void showLoadingBar() { loadingCalls.incrementAndGet(); }

    static void startProbe() {
        synchronized (probe) {
            probe.clear();
        }
        probing = true;
    }

    // Called by native code at the end of a probe: how many shared strings a collection
    // could not free.
    static int probeSurvivors() {
        probing = false;
        for (int round = 0; round < 10 && alive() > 0; ++round)
            System.gc();
        return alive();
    }

    static int probed() {
        synchronized (probe) {
            return probe.size();
        }
    }

    private static int alive() {
        synchronized (probe) {
            int alive = 0;
            for (WeakReference<String> ref : probe)
                if (ref.get() != null) ++alive;
            return alive;
        }
    }

    static void reset() {
        for (AtomicInteger counter :
             new AtomicInteger[] {fullAdCalls, bannerCalls, shareCalls, exitCalls, loadingCalls})
            counter.set(0);
        shared.clear();
        fullAdResult = false;
        fail = false;
    }
}
