/*
 * Looks up display texts by key in the table of the current language. One shared state holds the
 * language and its texts, which are read from a JSON resource on the first lookup or language
 * change. Switching language reloads the table first and then has the current scene's Text
 * components resolve their keys again.
 */
#include "platform/text/StringTable.h"

#include <map>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"

namespace sl {
namespace {

struct TableState {
  std::string language = StringTable::kDefaultLanguage;
  // The transparent comparator lets Find search with a string_view without building a string.
  std::map<std::string, std::string, std::less<>> texts;
  bool loaded = false;
};

TableState& State() {
  static TableState s;
  return s;
}

// A reset also drops the chosen language, so the next lookup reads the default table again.
SL_ON_ENGINE_RESET([] { State() = TableState{}; });

std::string ResourcePath(std::string_view language) { return "Strings/" + std::string(language); }

// Reads one table; a missing or malformed file, or a text that is not a
// string, is logged with the file (and key) and leaves those texts out.
std::vector<std::pair<std::string, std::string>> ReadTable(std::string_view language) {
  std::vector<std::pair<std::string, std::string>> out;
  std::string path = ResourcePath(language);
  auto json = Resources::LoadJson(path);
  if (!json) {
    if (!Resources::Exists(path)) Log::Error("the string table is missing: " + path + ".json");
    return out;
  }
  if (!json->is_object()) {
    Log::Error("the string table must be one object of key and text: " + path + ".json");
    return out;
  }
  for (const auto& [key, value] : json->items()) {
    if (!value.is_string()) {
      Log::Error("the string table " + path + ".json has a text that is not a string under the key " + key);
      continue;
    }
    out.emplace_back(key, value.get<std::string>());
  }
  return out;
}

void EnsureLoaded() {
  TableState& s = State();
  if (s.loaded) return;
  // Set before reading, so a table that fails to load is not read and logged again on every
  // lookup; a change of language or a reset tries again.
  s.loaded = true;
  s.texts.clear();
  for (auto& [key, text] : ReadTable(s.language)) s.texts.emplace(std::move(key), std::move(text));
}

}  // namespace

const std::vector<std::string>& StringTable::Languages() {
  static const std::vector<std::string> kLanguages{"zh", "en"};
  return kLanguages;
}

bool StringTable::IsLanguage(std::string_view language) {
  for (const std::string& l : Languages())
    if (l == language) return true;
  return false;
}

const std::string& StringTable::Language() { return State().language; }

bool StringTable::SetLanguage(std::string_view language) {
  if (!IsLanguage(language)) {
    Log::Error("the language is not exist " + std::string(language));
    return false;
  }
  TableState& s = State();
  if (s.language != language) {
    s.language = std::string(language);
    s.loaded = false;
  }
  EnsureLoaded();
  // Runs even when the language is unchanged, and after the load so that keys resolve against the
  // new table.
  for (Component* c : Scene::Current().ComponentsInOrder())
    if (auto* text = dynamic_cast<Text*>(c)) text->ResolveKey();
  return true;
}

// Returns a copy, which stays valid when a later language change clears the map.
std::optional<std::string> StringTable::Find(std::string_view key) {
  EnsureLoaded();
  const TableState& s = State();
  auto it = s.texts.find(key);
  if (it == s.texts.end()) return std::nullopt;
  return it->second;
}

std::string StringTable::Get(std::string_view key) {
  if (auto text = Find(key)) return *text;
  Log::Error("the string key is not exist " + std::string(key));
  return std::string(key);
}

// Replaces {0} to {9} by the argument of that index. With the one argument "3", "{0} of {1}" gives
// "3 of {1}": a placeholder without an argument stays as written, as does "{10}". Inserted text is
// not scanned for placeholders.
std::string StringTable::Format(std::string_view key, const std::vector<std::string>& args) {
  std::string pattern = Get(key);
  std::string out;
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '0' &&
        pattern[i + 1] <= '9') {
      auto n = static_cast<std::size_t>(pattern[i + 1] - '0');
      if (n < args.size()) {
        out += args[n];
        // Together with the loop's own step this passes the three characters of the placeholder.
        i += 2;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

// Reads the file on each call and leaves the current language and its loaded texts untouched.
std::vector<std::pair<std::string, std::string>> StringTable::Entries(std::string_view language) {
  return ReadTable(language);
}

}  // namespace sl
