// The engine's debug log: printf-style lines to standard error and to the trace.
#pragma once

namespace engine {

#if defined(__GNUC__)
#define ENGINE_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define ENGINE_PRINTF(fmt, args)
#endif

void log(const char* format, ...) ENGINE_PRINTF(1, 2);

// Standard error gets a copy of every line unless switched off (quiet test runs).
void setLogEcho(bool echo);

} // namespace engine
