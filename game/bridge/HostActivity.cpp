// Looking up the host activity's methods and callbacks by name, and a scripted stand-in of it.
#include "game/bridge/HostActivity.h"

#include "engine/platform/ScriptedHost.h"

#include <string_view>

namespace HostActivity {
namespace {

// Scans the fixed tables kMethods and kCallbacks by name. One template compares characters and
// returns a pointer into the table, which lives as long as the program and must not be freed, or
// null when nothing matches. A second joins the names for messages, and the method table also sets
// up a scripted host.
template <typename Entry, size_t N>
const Entry* find(const std::array<Entry, N>& entries, const std::string& name) {
    for (const Entry& entry : entries)
        if (name == entry.name) return &entry;
    return nullptr;
}

template <typename Entry, size_t N> std::string names(const std::array<Entry, N>& entries) {
    std::string joined;
    for (const Entry& entry : entries) {
        if (!joined.empty()) joined += ", ";
        joined += entry.name;
    }
    return joined;
}

} // namespace

const Method* findMethod(const std::string& name) {
    return find(kMethods, name);
}

const Callback* findCallback(const std::string& name) {
    return find(kCallbacks, name);
}

std::string methodNames() {
    return names(kMethods);
}

std::string callbackNames() {
    return names(kCallbacks);
}

void offerEveryMethod(engine::ScriptedHost& host) {
    for (const Method& method : kMethods) {
        // As a string_view the signature is compared by its characters, not its address. A row
        // with none of the three signatures is not offered.
        const std::string_view signature = method.signature;
        if (signature == engine::kHostBoolSignature) host.provideBool(method.name, false);
        if (signature == engine::kHostVoidSignature) host.provideVoid(method.name);
        if (signature == engine::kHostStringSignature) host.provideVoidString(method.name);
    }
}

} // namespace HostActivity
