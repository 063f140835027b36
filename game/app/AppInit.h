// The app-init entry: what the library does when it is loaded. On Android the library's JNI
// load hook calls it with the JNI environment; the desktop runner calls it with none.
#pragma once

struct _JNIEnv;

// Creates the one application object, which lives until the process ends.
void appInit(_JNIEnv* env);
