// The tip strip for code below the screens (the profile, the tables, the
// advertisements): they tell the player something without knowing the
// panel manager, which installs UIPanelManager::ShowTip here.
#pragma once

#include <functional>
#include <string>

namespace sl::Tip {

// Opens the tip dialog with `text`; only logged while nothing shows tips.
void Show(const std::string& text);
// Who shows the tips: the panel manager, from a static initialiser.
void Install(std::function<void(const std::string&)> show);

}  // namespace sl::Tip
