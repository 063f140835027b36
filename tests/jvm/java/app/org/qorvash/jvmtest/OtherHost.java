// A second app class, called from Java threads, that the library never keeps.
package org.qorvash.jvmtest;

import java.util.concurrent.atomic.AtomicInteger;

public final class OtherHost {
    private OtherHost() {}

    static final AtomicInteger pings = new AtomicInteger();

    public static void ping() { pings.incrementAndGet(); }
}
