// Process-wide single instances of plain service objects.
#pragma once

#include <functional>
#include <memory>

namespace sl {

// Every singleton that was created, so a test (or a clean shutdown) can
// release them all in reverse order of creation.
class SingletonRegistry {
 public:
  static void Track(void* key, std::function<void()> release);
  static void Forget(void* key);
  static void ReleaseAll();
};

template <typename T>
class Singleton {
 public:
  virtual ~Singleton() = default;

  // Creates the instance on first use. It is stored before Init runs, so an
  // Init that reaches Instance() again gets the object being initialised.
  static T* Instance() {
    auto& slot = Slot();
    if (!slot) {
      slot = std::make_unique<T>();
      SingletonRegistry::Track(&Slot(), [] { Slot().reset(); });
      slot->Init();
    }
    return slot.get();
  }
  static bool HasInstance() { return Slot() != nullptr; }

  // Forces the creation at a chosen moment.
  void StartUp() {}

  // Drops the instance; the next Instance() builds a new one.
  virtual void Release() {
    if (Slot()) {
      SingletonRegistry::Forget(&Slot());
      Slot().reset();
    }
  }
  virtual void Init() {}
  virtual void Dispose() = 0;

 protected:
  Singleton() = default;

 private:
  static std::unique_ptr<T>& Slot() {
    static std::unique_ptr<T> instance;
    return instance;
  }
};

}  // namespace sl
