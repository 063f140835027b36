// The state hash: one 64-bit number for the running scene's state (every node's type, texture,
// position, scale, rotation, opacity, visibility, tag and running actions, in drawing order,
// plus what the program adds of its own), so two runs can be compared a frame at a time.
#pragma once

#include "engine/scene/SceneDump.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

// 64-bit FNV-1a over the values added, in order.
class StateHasher {
  public:
    void add(int64_t value);
    // By its bits, with -0 as 0, so equal floats hash equal.
    void add(float value);
    void add(bool value) { add(int64_t(value)); }
    void add(const std::string& text);
    uint64_t value() const { return hash_; }

  private:
    void addBytes(const void* bytes, size_t size);

    uint64_t hash_ = 14695981039346656037ull;
};

// State that lives outside the nodes (a game's globals), added after them to every hash;
// null adds nothing.
void setStateHashExtra(std::function<void(StateHasher&)> extra);

uint64_t stateHash(const SceneInfo& scene);
// Sixteen lower-case hex digits.
std::string stateHashText(uint64_t hash);

} // namespace engine
