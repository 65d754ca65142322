// The game's texts in the player's language. Every text a player reads is a
// key of the string tables (assets/Resources/Strings/zh.json and en.json):
// templates name theirs with a Text's "key", code asks here. Chinese is the
// default; the choice is kept in the preferences under "Language".
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace sl {

class Strings {
 public:
  static constexpr const char* kPreferenceKey = "Language";

  // The text under `key` (the key itself, logged, when the table lacks it).
  static std::string Get(std::string_view key);
  // The text under `key` with {0}, {1}, ... replaced by `args` in order.
  static std::string Format(std::string_view key, std::initializer_list<std::string> args);
  // The key of a text of a configuration table row ("random", 3, "name" ->
  // "table.random.3.name"), so names drawn from the tables read in the
  // player's language too.
  static std::string TableKey(std::string_view sheet, int id, std::string_view field);
  // The key of a field of a table row (any record with an id and a sheet).
  template <class Row>
  static std::string RowKey(const Row& row, std::string_view field) {
    return TableKey(Row::kExcelInfo.Sheet, row.id, field);
  }

  static const std::string& Language();
  // The languages there is a table for, the default ("zh") first.
  static const std::vector<std::string>& Languages();
  // Switches the language and keeps the choice; false (nothing changes) for
  // a language there is no table for.
  static bool ChooseLanguage(std::string_view language);
  // The language the preferences keep, or the default when they keep none
  // (or one there is no table for); at start-up, before any panel is built.
  static void ApplySavedLanguage();
};

}  // namespace sl
