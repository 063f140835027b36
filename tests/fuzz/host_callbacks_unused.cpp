// The script reader and the help text name the host's callbacks through the host activity's
// table but never call them; these stand in for the game's, which the fuzz build does not
// compile.
#include "game/bridge/HostCallbacks.h"

#include <cstdlib>

namespace HostCallbacks {

void saveShareCallback() {
    std::abort();
}
void resetviewscale() {
    std::abort();
}
void resetviewscale1() {
    std::abort();
}

} // namespace HostCallbacks
