/*
 * Passes the component's three kinds of tick on to static callback lists, so code without a
 * component of its own can run each frame. Combine and Remove return a changed list, which is
 * assigned back to the static one. The lists are emptied on destruction and on engine reset.
 */
#include "app/MonoUpdateManager.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/resources/ComponentRegistry.h"

namespace sl {

SL_REGISTER_COMPONENT(MonoUpdateManager);

CallBack MonoUpdateManager::updateAction;
CallBack MonoUpdateManager::fixedUpdateAction;
CallBack MonoUpdateManager::lateUpdateAction;

SL_ON_ENGINE_RESET([] {
  MonoUpdateManager::updateAction = CallBack();
  MonoUpdateManager::fixedUpdateAction = CallBack();
  MonoUpdateManager::lateUpdateAction = CallBack();
});

namespace {
// Asking for the instance also creates the component if there is none; without it nothing would
// tick the list.
void Register(CallBack& list, const CallBack::Entry& callback) {
  if (MonoUpdateManager::Instance() == nullptr) {
    Log::Error("the instance is null");
    return;
  }
  list = list.Combine(callback);
}

// A failing callback ends this tick's pass; the next tick starts afresh.
void Tick(const CallBack& list) {
  // Rethrowing is how the stored exception's type is recovered, so its text can be logged.
  list.InvokeGuarded([](std::exception_ptr failure) {
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& e) {
      Log::Exception(e.what());
    } catch (...) {
      Log::Exception("unknown exception in an update callback");
    }
  });
}
}  // namespace

void MonoUpdateManager::RegisterUpdate(const CallBack::Entry& cb) { Register(updateAction, cb); }
void MonoUpdateManager::RegisterFixedUpdate(const CallBack::Entry& cb) { Register(fixedUpdateAction, cb); }
void MonoUpdateManager::RegisterLateUpdate(const CallBack::Entry& cb) { Register(lateUpdateAction, cb); }
// Removal doesn't ask for the instance, so unregistering during teardown can't create a new
// component.
void MonoUpdateManager::RemoveUpdate(const CallBack::Entry& cb) { updateAction = updateAction.Remove(cb); }
void MonoUpdateManager::RemoveFixedUpdate(const CallBack::Entry& cb) { fixedUpdateAction = fixedUpdateAction.Remove(cb); }
void MonoUpdateManager::RemoveLateUpdate(const CallBack::Entry& cb) { lateUpdateAction = lateUpdateAction.Remove(cb); }

void MonoUpdateManager::Update() { Tick(updateAction); }
void MonoUpdateManager::FixedUpdate() { Tick(fixedUpdateAction); }
void MonoUpdateManager::LateUpdate() { Tick(lateUpdateAction); }

// The lists are static and would otherwise outlive the component, handing old callbacks to its
// successor.
void MonoUpdateManager::OnDestroy() {
  updateAction = CallBack();
  lateUpdateAction = CallBack();
  fixedUpdateAction = CallBack();
}

}  // namespace sl
