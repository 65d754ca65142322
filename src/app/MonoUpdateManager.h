// The update hub: the one component whose per-frame, per-physics-step and
// after-frame callbacks the engine calls. Plain objects that need a tick
// register a callback here instead of being components.
#pragma once

#include "app/MonoSingleton.h"
#include "app/Multicast.h"

namespace sl {

class MonoUpdateManager : public MonoSingleton<MonoUpdateManager> {
 public:
  static constexpr const char* kObjectName = "MonoUpdateManager";

  static void RegisterUpdate(const CallBack::Entry& callback);
  static void RegisterFixedUpdate(const CallBack::Entry& callback);
  static void RegisterLateUpdate(const CallBack::Entry& callback);
  static void RemoveUpdate(const CallBack::Entry& callback);
  static void RemoveFixedUpdate(const CallBack::Entry& callback);
  static void RemoveLateUpdate(const CallBack::Entry& callback);

  // The lists belong to the process, not to the component.
  static CallBack updateAction;
  static CallBack fixedUpdateAction;
  static CallBack lateUpdateAction;

  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnDestroy() override;
};

}  // namespace sl
