// An app class that only threads attached from native code call, and the library never
// keeps: they can reach it only through the class loader cached at load time.
package org.qorvash.jvmtest;

import java.util.concurrent.atomic.AtomicInteger;

public final class ThreadHost {
    private ThreadHost() {}

    static final AtomicInteger pings = new AtomicInteger();

    public static void ping() { pings.incrementAndGet(); }
}
