// Interrupt: SIGINT and SIGTERM end a run the way its end does (the trace complete, a temporary
// data folder removed) instead of killing it where it stands. The signal is only noted; the
// window's loop and the headless driver look at it and stop.
#pragma once

namespace runner {

// Catches both signals from now on.
void catchInterrupts();
// The signal caught; 0 when none came.
int interruptSignal();
// A run's exit code: `code`, or 128 + the signal (130, 143) when one came, said in one line.
int interruptedExit(int code);

} // namespace runner
