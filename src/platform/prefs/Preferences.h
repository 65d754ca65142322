// The durable key-value preference store (strings, ints, floats). Every
// change is written through to "preferences.json" in the persistent data
// folder with an atomic replace, so a crash mid-write keeps the previous value.
#pragma once

#include <string>

namespace sl {

class Preferences {
 public:
  static void SetString(const std::string& key, const std::string& value);
  static std::string GetString(const std::string& key, const std::string& fallback = "");
  static void SetInt(const std::string& key, int value);
  static int GetInt(const std::string& key, int fallback = 0);
  static void SetFloat(const std::string& key, float value);
  static float GetFloat(const std::string& key, float fallback = 0.0f);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Writes now (changes are already written through; kept for callers that ask).
  static bool Save();

  // The file behind the store; re-read on the next access after a change of
  // the persistent folder or a Reload.
  static std::string FilePath();
  static void Reload();
};

}  // namespace sl
