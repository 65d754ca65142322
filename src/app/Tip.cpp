#include "app/Tip.h"

#include "platform/core/Log.h"

namespace sl::Tip {

namespace {
// Reached from static initialisers: built on first use.
std::function<void(const std::string&)>& Shower() {
  static std::function<void(const std::string&)> show;
  return show;
}
}  // namespace

void Show(const std::string& text) {
  if (const auto& show = Shower())
    show(text);
  else
    Log::Error("the tip is not shown, nothing shows tips: " + text);
}

void Install(std::function<void(const std::string&)> show) { Shower() = std::move(show); }

}  // namespace sl::Tip
