// The one scene: owns every scene object, keeps components in creation
// order for the frame loop, and carries out destruction.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/Object.h"

namespace sl {

class GameObject;
class Component;

class Scene {
 public:
  static Scene& Current();

  // Destruction ------------------------------------------------------------
  // At the end of the current frame (delay 0) or at the end of the first
  // frame whose game time has passed now + delay. The object stays usable
  // until then.
  static void Destroy(Object* obj, float delaySeconds = 0.0f);
  // At once: callbacks run, handles read empty, the object leaves the
  // hierarchy. Its memory is freed at the next safe point.
  static void DestroyImmediate(Object* obj);

  const std::vector<GameObject*>& Roots() const { return roots_; }
  // Every live component, in creation order (may contain none entries that
  // were destroyed during the current pass).
  const std::vector<Component*>& ComponentsInOrder() const { return ordered_; }
  std::size_t ObjectCount() const;

  // Runs the pending destructions whose time has come (end of frame).
  void ProcessDestroyQueue(float gameTime);
  // Frees destroyed objects and compacts the component list.
  void CollectGarbage();
  // Destroys every object; those marked to survive scene changes stay
  // unless `everything`.
  void Clear(bool everything);

  // The frame loop's passes over per-frame callbacks.
  enum Pass { kFixedUpdatePass, kUpdatePass, kLateUpdatePass, kPassCount };

  // Runs a lifecycle callback, turning an exception into a log entry.
  static void Invoke(Component* c, void (Component::*callback)());
  // The same for a call the frame loop makes directly (a virtual call,
  // inline: the passes make one for every component in every frame).
  template <typename Call>
  static void Guarded(Call&& call) {
    try {
      call();
    } catch (const std::exception& e) {
      LogCallbackException(e.what());
    } catch (...) {
      LogCallbackException(nullptr);
    }
  }

 private:
  // `what` is none for an exception that is not a std::exception.
  static void LogCallbackException(const char* what);
  friend class GameObject;
  friend class Transform;
  friend struct EngineAccess;
  GameObject* Adopt(std::unique_ptr<GameObject> obj);
  void AddRoot(GameObject* go);
  void RemoveRoot(GameObject* go);
  void RegisterComponent(Component* c);
  void DestroyObjectNow(GameObject* go);
  void DestroyComponentNow(Component* c);

  struct Pending {
    std::shared_ptr<Object*> token;
    float due;
  };
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  std::vector<Component*> ordered_;
  // What the frame loop walks, each in creation order: per callback, the
  // components that may still have it (one found without it drops out, so
  // a battle's thousands of transforms and colliders cost nothing), and the
  // components not started yet. Destroyed entries stay until the next
  // garbage collection; walkers skip them.
  std::vector<Component*> passes_[kPassCount];
  std::vector<Component*> unstarted_;
  std::vector<Pending> pending_;
  std::vector<std::unique_ptr<GameObject>> deadObjects_;
  std::vector<std::unique_ptr<Component>> deadComponents_;
  long long nextOrder_ = 0;
  bool dirtyOrder_ = false;
};

}  // namespace sl
