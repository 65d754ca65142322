// Base of everything the scene owns (objects and components): an instance
// id and a liveness token that weak handles watch.
#pragma once

#include <memory>
#include <string>

namespace sl {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int GetInstanceID() const { return instanceId_; }
  // False once destroyed (immediately, or at the end of the frame it was
  // scheduled for). A destroyed object counts as none everywhere.
  bool IsAlive() const { return *token_ != nullptr; }

  // The token is shared with every weak handle; it is cleared on destruction.
  const std::shared_ptr<Object*>& Token() const { return token_; }

 protected:
  void MarkDestroyed() { *token_ = nullptr; }

 private:
  int instanceId_;
  std::shared_ptr<Object*> token_;
};

// A weak handle: reads empty once its object is destroyed.
template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* obj) {
    if (obj) token_ = obj->Token();
  }
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) : token_(other.RawToken()) {}

  T* Get() const {
    if (!token_ || !*token_) return nullptr;
    return static_cast<T*>(static_cast<Object*>(*token_));
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() { token_.reset(); }
  const std::shared_ptr<Object*>& RawToken() const { return token_; }

 private:
  std::shared_ptr<Object*> token_;
};

}  // namespace sl
