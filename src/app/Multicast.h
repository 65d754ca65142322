// Multicast callbacks: an ordered list of (target, operation) entries that is
// replaced, never changed in place, when an entry is added or removed. Two
// entries are equal when target and operation are equal, so a callback built
// afresh for the same object and method matches one registered earlier.
#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace sl {

template <typename Signature>
class Multicast;

template <typename... Args>
class Multicast<void(Args...)> {
 public:
  struct Entry {
    const void* target = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> operation{};
    std::function<void(Args...)> call;
    bool operator==(const Entry& o) const { return target == o.target && operation == o.operation; }
  };

  Multicast() = default;
  Multicast(Entry e) { list_ = std::make_shared<const std::vector<Entry>>(std::vector<Entry>{std::move(e)}); }

  // obj->method(args...); the method's parameters need only accept Args.
  template <typename T, typename... P>
  static Entry Bind(T* obj, void (T::*method)(P...)) {
    Entry e;
    e.target = obj;
    static_assert(sizeof(method) <= sizeof(e.operation));
    std::memcpy(e.operation.data(), &method, sizeof(method));
    e.call = [obj, method](Args... a) { (obj->*method)(a...); };
    return e;
  }
  // A free or static function.
  static Entry Bind(void (*fn)(Args...)) {
    Entry e;
    static_assert(sizeof(fn) <= sizeof(e.operation));
    std::memcpy(e.operation.data(), &fn, sizeof(fn));
    e.call = fn;
    return e;
  }
  // A lambda identified by an explicit target and key, so it can be removed again.
  static Entry Keyed(const void* target, std::uintptr_t key, std::function<void(Args...)> fn) {
    Entry e;
    e.target = target;
    std::memcpy(e.operation.data(), &key, sizeof(key));
    e.call = std::move(fn);
    return e;
  }

  bool IsNone() const { return !list_ || list_->empty(); }
  explicit operator bool() const { return !IsNone(); }
  std::size_t Count() const { return list_ ? list_->size() : 0; }

  // A new list with `e` appended.
  Multicast Combine(const Entry& e) const {
    auto next = list_ ? std::vector<Entry>(*list_) : std::vector<Entry>{};
    next.push_back(e);
    return Multicast(std::make_shared<const std::vector<Entry>>(std::move(next)));
  }
  Multicast Combine(const Multicast& other) const {
    if (other.IsNone()) return *this;
    auto next = list_ ? std::vector<Entry>(*list_) : std::vector<Entry>{};
    next.insert(next.end(), other.list_->begin(), other.list_->end());
    return Multicast(std::make_shared<const std::vector<Entry>>(std::move(next)));
  }
  // A new list without the last entry equal to `e`; none when it becomes empty.
  Multicast Remove(const Entry& e) const {
    if (!list_) return *this;
    for (std::size_t i = list_->size(); i-- > 0;) {
      if ((*list_)[i] == e) {
        auto next = *list_;
        next.erase(next.begin() + static_cast<std::ptrdiff_t>(i));
        if (next.empty()) return Multicast();
        return Multicast(std::make_shared<const std::vector<Entry>>(std::move(next)));
      }
    }
    return *this;
  }
  bool Contains(const Entry& e) const {
    if (!list_) return false;
    for (const auto& x : *list_)
      if (x == e) return true;
    return false;
  }

  // Calls every entry of the list as it stands now; changes made by the
  // callees take effect from the next call.
  void operator()(Args... args) const {
    auto snapshot = list_;
    if (!snapshot) return;
    for (const auto& e : *snapshot) e.call(args...);
  }
  // Same, but stops at the first entry that throws and hands the exception to `onFailure`.
  template <typename OnFailure>
  void InvokeGuarded(OnFailure&& onFailure, Args... args) const {
    auto snapshot = list_;
    if (!snapshot) return;
    for (const auto& e : *snapshot) {
      try {
        e.call(args...);
      } catch (...) {
        onFailure(std::current_exception());
        return;
      }
    }
  }

 private:
  explicit Multicast(std::shared_ptr<const std::vector<Entry>> l) : list_(std::move(l)) {}
  std::shared_ptr<const std::vector<Entry>> list_;
};

// The game's shared callback types.
using CallBack = Multicast<void()>;
using IntCallBack = Multicast<void(int)>;
using IntTwoCallBack = Multicast<void(int, int)>;
using FloatCallBack = Multicast<void(float)>;
using ObjectCallBack = Multicast<void(const std::any&)>;
using StringCallBack = Multicast<void(const std::string&)>;

}  // namespace sl
