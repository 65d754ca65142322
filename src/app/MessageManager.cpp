/*
 * Holds the table behind the header's templates and guards each name's signature. Adding opens an
 * empty slot for the template to fill; removing the last listener empties it, and OnRemoveCallBack
 * then erases the name.
 */
#include "app/MessageManager.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

namespace sl {

SL_ON_ENGINE_RESET([] { MessageManager::ClearAllMessage(); });

MessageManager::Dictionary& MessageManager::Dic() {
  static Dictionary dic;
  return dic;
}

bool MessageManager::IsExist(const std::string& messageName) { return Dic().count(messageName) > 0; }

bool MessageManager::OnAddListener(const std::string& messageName, const std::type_info& type) {
  auto& dic = Dic();
  if (!IsExist(messageName)) dic.emplace(messageName, std::nullopt);
  auto& slot = dic[messageName];
  if (!slot) return true;
  // Once an int listener is registered, a std::string one is refused until the name's last
  // listener has gone.
  if (slot->type != std::type_index(type)) {
    LogError("the messageName is exist" + messageName);
    return false;
  }
  return true;
}

void MessageManager::OnRemoveCallBack(const std::string& messageName) {
  auto it = Dic().find(messageName);
  if (it != Dic().end() && !it->second) Dic().erase(it);
}

void MessageManager::ClearAllMessage() { Dic().clear(); }

bool MessageManager::HasListeners(const std::string& messageName) {
  auto it = Dic().find(messageName);
  return it != Dic().end() && it->second.has_value();
}

void MessageManager::LogError(const std::string& text) { Log::Error(text); }

}  // namespace sl
