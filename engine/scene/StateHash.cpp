// Hashing the scene's state.
#include "engine/scene/StateHash.h"

#include <cstdio>
#include <cstring>

namespace engine {
namespace {

// Built on first use inside the function, so a caller that sets the extra while other globals are
// still being constructed finds it ready.
std::function<void(StateHasher&)>& extraState() {
    static std::function<void(StateHasher&)> extra;
    return extra;
}

} // namespace

void StateHasher::add(int64_t value) {
    addBytes(&value, sizeof value);
}

void StateHasher::add(float value) {
    // -0.0f compares equal to 0.0f, so both are stored as plain zero here; otherwise the sign bit
    // alone would give two equal floats different hashes.
    if (value == 0.0f) value = 0.0f;
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    addBytes(&bits, sizeof bits);
}

void StateHasher::add(const std::string& text) {
    // The length goes first so that neighbouring strings cannot run together: without it "ab" then
    // "c" would feed the same bytes as "a" then "bc".
    add(int64_t(text.size()));
    addBytes(text.data(), text.size());
}

void StateHasher::addBytes(const void* bytes, size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i)
        hash_ = (hash_ ^ p[i]) * 1099511628211ull;
}

void setStateHashExtra(std::function<void(StateHasher&)> extra) {
    extraState() = std::move(extra);
}

uint64_t stateHash(const SceneInfo& scene) {
    StateHasher hasher;
    hasher.add(scene.name);
    for (const NodeInfo& node : scene.nodes) {
        hasher.add(node.type);
        hasher.add(node.texture);
        hasher.add(node.position.x);
        hasher.add(node.position.y);
        hasher.add(node.scale.x);
        hasher.add(node.scale.y);
        hasher.add(node.rotation);
        hasher.add(int64_t(node.opacity));
        hasher.add(node.visible);
        hasher.add(int64_t(node.tag));
        hasher.add(int64_t(node.actions));
    }
    // Calling an empty std::function throws, so a null extra is skipped.
    if (extraState()) extraState()(hasher);
    return hasher.value();
}

std::string stateHashText(uint64_t hash) {
    // Sixteen digits and the closing null.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

} // namespace engine
