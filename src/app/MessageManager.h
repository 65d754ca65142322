// The synchronous message bus: listeners keyed by message name, called in
// registration order on the sender's thread. Each name carries one argument
// signature of zero to three arguments, fixed by its first listener.
#pragma once

#include <any>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "app/Multicast.h"

namespace sl {

class MessageManager {
 public:
  using CallBack = Multicast<void()>;
  template <typename... A>
  using CallBackOf = Multicast<void(A...)>;

  // Listeners given as a callback entry; the argument types are explicit:
  //   AddListener<int>("OnHandleMateNum", MessageManager::CallBackOf<int>::Bind(this, &X::OnHandleMateNum));
  template <typename... A>
  static void AddListener(const std::string& messageName, const typename CallBackOf<A...>::Entry& callBack) {
    if (!OnAddListener(messageName, typeid(Signature<A...>))) return;
    auto& slot = Dic()[messageName];
    CallBackOf<A...> current = slot ? std::any_cast<CallBackOf<A...>>(slot->list) : CallBackOf<A...>();
    slot = Stored{typeid(Signature<A...>), current.Combine(callBack)};
  }
  // Listeners given as an object and a method; the types are the method's
  // parameters without references and const.
  template <typename T, typename... P>
  static void AddListener(const std::string& messageName, T* target, void (T::*method)(P...)) {
    AddListener<std::decay_t<P>...>(messageName, CallBackOf<std::decay_t<P>...>::Bind(target, method));
  }

  template <typename... A>
  static void RemoveListener(const std::string& messageName, const typename CallBackOf<A...>::Entry& callBack) {
    auto& dic = Dic();
    auto it = dic.find(messageName);
    if (it == dic.end()) {
      // The texts differ by arity, as they always have.
      if constexpr (sizeof...(A) <= 1) LogError("the message name is not exist" + messageName);
      if constexpr (sizeof...(A) == 2) LogError("the message name is not exist " + messageName);
      return;
    }
    if (it->second && it->second->type == typeid(Signature<A...>)) {
      auto list = std::any_cast<CallBackOf<A...>>(it->second->list).Remove(callBack);
      if (list.IsNone())
        it->second.reset();
      else
        it->second->list = list;
    }
    OnRemoveCallBack(messageName);
  }
  template <typename T, typename... P>
  static void RemoveListener(const std::string& messageName, T* target, void (T::*method)(P...)) {
    RemoveListener<std::decay_t<P>...>(messageName, CallBackOf<std::decay_t<P>...>::Bind(target, method));
  }

  // The argument types are the sender's static types: a std::string must be
  // sent as one to reach listeners that take a std::string.
  template <typename... A>
  static void BroadMessage(const std::string& messageName, A... args) {
    auto& dic = Dic();
    auto it = dic.find(messageName);
    if (it == dic.end()) {
      LogError("the message name is not exist" + messageName);
      return;
    }
    if (it->second && it->second->type == typeid(Signature<A...>)) {
      // A copy: listeners added or removed meanwhile count from the next broadcast.
      CallBackOf<A...> list = std::any_cast<CallBackOf<A...>>(it->second->list);
      list(args...);
    } else {
      LogError("the call Back is null, the callBack type is not same" + messageName);
    }
  }

  static void ClearAllMessage();
  // Whether the name has listeners registered (for tests and tools).
  static bool HasListeners(const std::string& messageName);

 private:
  template <typename... A>
  struct Signature {};
  struct Stored {
    std::type_index type;
    std::any list;
  };
  using Dictionary = std::map<std::string, std::optional<Stored>>;
  static Dictionary& Dic();
  static bool OnAddListener(const std::string& messageName, const std::type_info& type);
  static bool IsExist(const std::string& messageName);
  static void OnRemoveCallBack(const std::string& messageName);
  static void LogError(const std::string& text);
};

}  // namespace sl
