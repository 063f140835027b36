// Starts the JVM test the way an app is started: the test's classes and its native library
// live in a class loader of their own, which a thread attached from native code cannot see
// through FindClass. Arguments: the folder of the test's classes, the library's path.
package org.qorvash.jvmlaunch;

import java.lang.reflect.Method;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.file.Paths;

public final class Launcher {
    private Launcher() {}

    public static void main(String[] args) throws Exception {
        if (args.length != 2) {
            System.err.println("usage: Launcher CLASSES_DIR LIBRARY");
            System.exit(2);
        }
        URL classes = Paths.get(args[0]).toUri().toURL();
        int failed;
        try (URLClassLoader app =
                 new URLClassLoader(new URL[] {classes}, Launcher.class.getClassLoader())) {
            Method run = Class.forName("org.qorvash.jvmtest.JvmTest", true, app)
                             .getMethod("run", String.class);
            failed = (Integer)run.invoke(null, args[1]);
        }
        System.exit(failed == 0 ? 0 : 1);
    }
}
