// Intrusive reference counting for engine objects, with an autorelease pool drained after
// every frame so that freshly created objects live until someone retains them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++count_; }
    void release();
    // Hands one reference to the pool, which releases it at the end of the frame.
    Ref* autorelease();
    uint32_t referenceCount() const { return count_; }

  protected:
    Ref() = default;

  private:
    uint32_t count_ = 1;
};

class AutoreleasePool {
  public:
    static AutoreleasePool& instance();
    void add(Ref* object) { objects_.push_back(object); }
    // Releases everything added so far; objects added while draining wait for the next drain.
    void drain();
    size_t size() const { return objects_.size(); }

  private:
    std::vector<Ref*> objects_;
};

// Owning handle: retains on copy, releases on destruction.
template <typename T> class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(T* object) : object_(object) {
        if (object_) object_->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ~RefPtr() { reset(); }
    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    void reset() {
        if (object_) std::exchange(object_, nullptr)->release();
    }
    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const RefPtr& other) const { return object_ == other.object_; }

  private:
    T* object_ = nullptr;
};

// Creates an object with the usual engine convention: owned by the pool until retained.
template <typename T, typename... Args> T* makeAutoreleased(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    object->autorelease();
    return object;
}

} // namespace engine
