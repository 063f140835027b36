// The runner parts the overlay tests drive in-process. The runner builds as one executable and
// no library, so its overlays and desktop host are compiled into this test program here.
#include "runner/DesktopHost.cpp"
#include "runner/Overlays.cpp"
