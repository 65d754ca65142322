// An insertion-ordered map: the tables keep their rows in file order, and a
// key that repeats replaces the earlier value in the earlier row's place.
#pragma once

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

namespace sl {

template <class K, class V>
class OrderedMap {
 public:
  using Entry = std::pair<K, V>;

  // Inserts at the end, or replaces the value of an existing key in place.
  // Returns whether the key was new.
  bool Set(const K& key, V value) {
    auto it = index_.find(key);
    if (it != index_.end()) {
      entries_[it->second].second = std::move(value);
      return false;
    }
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(value));
    return true;
  }
  // Inserts only a key that is not there yet. Returns whether it was added.
  bool TryAdd(const K& key, V value) {
    if (Contains(key)) return false;
    return Set(key, std::move(value));
  }

  const V* Find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  V* Find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  bool Contains(const K& key) const { return index_.count(key) != 0; }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() {
    entries_.clear();
    index_.clear();
  }
  const Entry& at(std::size_t position) const { return entries_.at(position); }

  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
  std::map<K, std::size_t> index_;
};

}  // namespace sl
