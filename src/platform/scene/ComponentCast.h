// The type test behind the component searches. dynamic_cast climbs the
// class tree comparing type names at every step, and the searches ask it
// of the same few concrete types over and over (a battle asks it of every
// component of every unit it sends). Whether a concrete type is a T never
// changes, so the answer is kept per concrete type.
#pragma once

#include <type_traits>
#include <typeinfo>

#include "platform/scene/Component.h"

namespace sl {

template <typename T>
T* ComponentCast(Component* c) {
  if constexpr (!std::is_base_of_v<Component, T>) {
    return dynamic_cast<T*>(c);  // an interface beside Component: rare enough
  } else {
    struct Answer {
      const std::type_info* type;
      bool isT;
    };
    // Few concrete types meet a search for one T; once the table is full,
    // new ones take the oldest places in turn.
    constexpr int kKept = 16;
    thread_local Answer answers[kKept];
    thread_local int count = 0;
    thread_local int next = 0;
    const std::type_info* type = &typeid(*c);
    for (int i = 0; i < count; ++i)
      if (answers[i].type == type) return answers[i].isT ? static_cast<T*>(c) : nullptr;
    T* t = dynamic_cast<T*>(c);
    answers[next] = {type, t != nullptr};
    next = (next + 1) % kKept;
    if (count < kKept) ++count;
    return t;
  }
}

}  // namespace sl
