// What a widget's geometry was built from, written out word by word. The
// widget's fields are public and often written directly, so the kept
// geometry is checked against the widget as it is now: any difference in
// these words builds it again, whether or not a setter marked it.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace sl {

class MeshInputs {
 public:
  void Clear() { words_.clear(); }
  void Add(std::uint32_t v) { words_.push_back(v); }
  void Add(int v) { Add(static_cast<std::uint32_t>(v)); }
  void Add(std::uint64_t v) {
    Add(static_cast<std::uint32_t>(v));
    Add(static_cast<std::uint32_t>(v >> 32));
  }
  void Add(bool v) { Add(v ? 1u : 0u); }
  // Bit for bit: a value written back unchanged is no change.
  void Add(float v) { Add(std::bit_cast<std::uint32_t>(v)); }
  void Add(const void* p) {
    Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p)));
  }
  void Add(Vector2 v) { Add(v.x), Add(v.y); }
  void Add(Rect r) { Add(r.x), Add(r.y), Add(r.width), Add(r.height); }
  void Add(Color c) { Add(c.r), Add(c.g), Add(c.b), Add(c.a); }
  // The length, then the bytes four to a word.
  void Add(std::string_view s) {
    Add(static_cast<std::uint32_t>(s.size()));
    for (std::size_t i = 0; i < s.size(); i += 4) {
      std::uint32_t w = 0;
      std::memcpy(&w, s.data() + i, std::min<std::size_t>(4, s.size() - i));
      Add(w);
    }
  }

  bool operator==(const MeshInputs&) const = default;
  void swap(MeshInputs& o) noexcept { words_.swap(o.words_); }

 private:
  std::vector<std::uint32_t> words_;
};

}  // namespace sl
