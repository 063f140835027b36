// MenuItem: enabling, selection and the tap callback.
#include "engine/ui/MenuItem.h"

namespace engine {

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove the item (or the whole scene); keep it alive until it returns.
    RefPtr<MenuItem> keep(this);
    Callback callback = callback_;
    callback(this);
}

} // namespace engine
