// Process-wide single components that live on a scene object. T names its
// object through `static constexpr const char* kObjectName`.
#pragma once

#include <memory>
#include <mutex>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace sl {

template <typename T>
class MonoSingleton : public Component {
 public:
  // Finds an active T in the scene or creates an object named kObjectName
  // with one (kept across scene changes). A destroyed instance counts as none.
  static T* Instance() {
    auto& lock = LockObj();
    if (!lock) lock = std::make_unique<std::mutex>();
    std::lock_guard<std::mutex> guard(*lock);
    if (!Slot()) {
      T* found = nullptr;
      for (Component* c : Scene::Current().ComponentsInOrder()) {
        if (auto* t = dynamic_cast<T*>(c); t && t->isActiveAndEnabled()) {
          found = t;
          break;
        }
      }
      if (found) {
        Slot() = Handle<T>(found);
      } else {
        GameObject* go = GameObject::Create(T::kObjectName);
        T* created = go->AddComponent<T>();  // Awake stores it
        Slot() = Handle<T>(created);
        go->DontDestroyOnLoad();
      }
    }
    return Slot().Get();
  }

  void Startup() {}
  virtual void Init() {}

  void Awake() override {
    if (!Slot()) Slot() = Handle<T>(static_cast<T*>(this));
    Init();
  }

 private:
  static Handle<T>& Slot() {
    static Handle<T> instance;
    return instance;
  }
  static std::unique_ptr<std::mutex>& LockObj() {
    static std::unique_ptr<std::mutex> lockObj;
    return lockObj;
  }
};

}  // namespace sl
