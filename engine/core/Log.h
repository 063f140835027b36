// The engine's log: printf-style lines to standard error and to the trace. `log` is for what
// a person at the terminal should see (warnings, errors); `debugLog` for a program's running
// commentary, which always reaches the trace and the terminal only when asked.
#pragma once

namespace engine {

#if defined(__GNUC__)
#define ENGINE_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define ENGINE_PRINTF(fmt, args)
#endif

void log(const char* format, ...) ENGINE_PRINTF(1, 2);
void debugLog(const char* format, ...) ENGINE_PRINTF(1, 2);

// Standard error gets a copy of every line unless switched off (quiet test runs).
void setLogEcho(bool echo);
bool logEcho();
// Whether debugLog lines are copied to standard error too (on by default).
void setDebugEcho(bool echo);

} // namespace engine
