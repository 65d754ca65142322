#include "app/Strings.h"

#include "platform/prefs/Preferences.h"
#include "platform/text/StringTable.h"

namespace sl {

std::string Strings::Get(std::string_view key) { return StringTable::Get(key); }

std::string Strings::Format(std::string_view key, std::initializer_list<std::string> args) {
  return StringTable::Format(key, std::vector<std::string>(args));
}

std::string Strings::TableKey(std::string_view sheet, int id, std::string_view field) {
  return "table." + std::string(sheet) + "." + std::to_string(id) + "." + std::string(field);
}



const std::string& Strings::Language() { return StringTable::Language(); }

const std::vector<std::string>& Strings::Languages() { return StringTable::Languages(); }

bool Strings::ChooseLanguage(std::string_view language) {
  if (!StringTable::SetLanguage(language)) return false;
  Preferences::SetString(kPreferenceKey, std::string(language));
  return true;
}

void Strings::ApplySavedLanguage() {
  std::string saved = Preferences::GetString(kPreferenceKey, StringTable::kDefaultLanguage);
  StringTable::SetLanguage(StringTable::IsLanguage(saved) ? saved : StringTable::kDefaultLanguage);
}

}  // namespace sl
