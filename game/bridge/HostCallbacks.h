// What the host activity's three native methods do. The host may call them on any thread; each
// only posts its work, which then runs on the main thread at the start of the next frame.
#pragma once

namespace HostCallbacks {

// The share the host was asked for has ended (shared or cancelled).
void saveShareCallback();
// The host shows its own banner: squeeze the scene to make room for it.
void resetviewscale();
// The host's banner is gone: back to full height.
void resetviewscale1();

} // namespace HostCallbacks
