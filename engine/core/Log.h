// The engine's log: printf-style lines to standard error and to the trace. `log` is for what
// a person at the terminal should see (warnings, errors); `debugLog` for a program's running
// commentary, which always reaches the trace and the terminal only when asked. The Repeating
// forms are for lines that may come again and again (every save, every touch): a text is
// written the first time, its repeats are counted and said in one line every
// kRepeatsPerLine and when the run ends (sayRepeatCounts).
#pragma once

namespace engine {

#if defined(__GNUC__)
#define ENGINE_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define ENGINE_PRINTF(fmt, args)
#endif

void log(const char* format, ...) ENGINE_PRINTF(1, 2);
void debugLog(const char* format, ...) ENGINE_PRINTF(1, 2);
void logRepeating(const char* format, ...) ENGINE_PRINTF(1, 2);
void debugLogRepeating(const char* format, ...) ENGINE_PRINTF(1, 2);

inline constexpr unsigned kRepeatsPerLine = 100;
// Says the repeats not said yet, "TEXT (repeated N more times)", and forgets every text, so
// that the next run says each again in full. resetEngine calls it.
void sayRepeatCounts();

// Standard error gets a copy of every line unless switched off (quiet test runs).
void setLogEcho(bool echo);
bool logEcho();
// Whether debugLog lines are copied to standard error too (on by default).
void setDebugEcho(bool echo);

} // namespace engine
