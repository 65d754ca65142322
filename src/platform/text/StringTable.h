// The texts players read, one table per language: the resource
// "Strings/<language>" (assets/Resources/Strings/zh.json, en.json) maps a key
// to its text. Templates name a text by key (a Text's "key" field); the
// language in use decides which table answers. Changing the language puts
// the new texts into every keyed Text of the scene at once.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sl {

class StringTable {
 public:
  static constexpr const char* kDefaultLanguage = "zh";

  // The languages there is a table for, default first.
  static const std::vector<std::string>& Languages();
  static bool IsLanguage(std::string_view language);

  static const std::string& Language();
  // Switches to `language` (one of Languages(); anything else is refused
  // with an error log and changes nothing) and re-resolves every keyed Text.
  static bool SetLanguage(std::string_view language);

  // The text under `key` in the language in use; none when the table lacks it.
  static std::optional<std::string> Find(std::string_view key);
  // The same, or the key itself with an error log naming it, so a missing
  // text shows where it is missing instead of an empty widget.
  static std::string Get(std::string_view key);
  // Get(key) with "{0}", "{1}", ... replaced by `args` in order (a brace
  // without a matching argument stays as written).
  static std::string Format(std::string_view key, const std::vector<std::string>& args);
  // Every key and text of one language's table, in file order (tests, tools).
  static std::vector<std::pair<std::string, std::string>> Entries(std::string_view language);
};

}  // namespace sl
