#pragma once
// Safe handles to scene objects and components: they read as empty once the thing is destroyed.

#include <memory>

namespace orv {

/// A non-owning handle. `get()` is null once the referenced object or component has gone (after
/// the end-of-frame destroy), so a behaviour may keep it in a field for as long as it likes.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  template <class U>
  Ref(const std::shared_ptr<U>& owner, T* object) : alive_(owner), object_(object) {}
  template <class U>
  Ref(const Ref<U>& other) : alive_(other.alive()), object_(other.get()) {}

  /// The referenced thing, or null when there is none or it was destroyed.
  T* get() const { return alive_.expired() ? nullptr : object_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  const std::weak_ptr<const void>& alive() const { return alive_; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

 private:
  std::weak_ptr<const void> alive_;
  T* object_ = nullptr;
};

}  // namespace orv
