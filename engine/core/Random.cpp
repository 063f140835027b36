// The shared random source.
#include "engine/core/Random.h"

namespace engine {

Random& Random::shared() {
    static Random random;
    return random;
}

} // namespace engine
