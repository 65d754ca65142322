/*
 * Keeps typed key-value preferences in one in-memory JSON object, mirrored to a file. Getters and
 * setters reach it through Loaded(), which reads the file on first use or when the path changes.
 * Every Put rewrites the whole file at once, so setters cost a disk write.
 */
#include "platform/prefs/Preferences.h"

#include "platform/app/Application.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/serial/Json.h"

namespace sl {
namespace {

struct Store {
  bool loaded = false;
  std::string loadedFrom;
  std::string failedWrite;  // the file whose write failed (logged once)
  Json values = Json::object();  // key -> {"s": ..} | {"i": ..} | {"f": ..}
};

Store& S() {
  static Store s;
  return s;
}

Store& Loaded() {
  Store& s = S();
  std::string path = Preferences::FilePath();
  if (s.loaded && s.loadedFrom == path) return s;
  // Set before the read, so a missing or malformed file yields an empty store once instead of
  // being read again on every access.
  s.loaded = true;
  s.loadedFrom = path;
  s.values = Json::object();
  if (auto text = AtomicFile::Read(path)) {
    JsonParseResult parsed = ParseJson(*text, path);
    if (parsed.value && parsed.value->is_object()) {
      s.values = std::move(*parsed.value);
    } else {
      Log::Error("the preference file is unreadable and was reset: " + path);
    }
  }
  return s;
}

void Persist() {
  Store& s = Loaded();
  std::string error;
  // A folder that cannot be written fails every write: say so once per file.
  if (!AtomicFile::Write(s.loadedFrom, s.values.dump(1), &error) && s.failedWrite != s.loadedFrom) {
    s.failedWrite = s.loadedFrom;
    Log::Error("cannot write the preference file: " + error);
  }
}

// Replaces the whole entry, so a key holds one kind at a time: SetInt("a", 1) after SetString("a",
// "x") leaves {"i": 1}, and GetString("a") then returns its fallback.
void Put(const std::string& key, const char* kind, Json value) {
  Store& s = Loaded();
  Json entry = Json::object();
  entry[kind] = std::move(value);
  s.values[key] = std::move(entry);
  Persist();
}

// The pointer aims into the store, so use it before anything changes or reloads the values.
const Json* Get(const std::string& key, const char* kind) {
  Store& s = Loaded();
  auto it = s.values.find(key);
  if (it == s.values.end() || !it->is_object()) return nullptr;
  auto v = it->find(kind);
  return v == it->end() ? nullptr : &*v;
}

}  // namespace

std::string Preferences::FilePath() { return Application::persistentDataPath() + "/preferences.json"; }

// Only drops the flag; the next access rereads the file, discarding values whose write failed.
void Preferences::Reload() { S().loaded = false; }

void Preferences::SetString(const std::string& key, const std::string& value) { Put(key, "s", value); }
void Preferences::SetInt(const std::string& key, int value) { Put(key, "i", value); }
void Preferences::SetFloat(const std::string& key, float value) { Put(key, "f", value); }

std::string Preferences::GetString(const std::string& key, const std::string& fallback) {
  const Json* v = Get(key, "s");
  return v && v->is_string() ? v->get<std::string>() : fallback;
}

int Preferences::GetInt(const std::string& key, int fallback) {
  const Json* v = Get(key, "i");
  return v && v->is_number_integer() ? v->get<int>() : fallback;
}

float Preferences::GetFloat(const std::string& key, float fallback) {
  const Json* v = Get(key, "f");
  return v && v->is_number() ? v->get<float>() : fallback;
}

bool Preferences::HasKey(const std::string& key) { return Loaded().values.contains(key); }

void Preferences::DeleteKey(const std::string& key) {
  Store& s = Loaded();
  if (s.values.erase(key) > 0) Persist();
}

void Preferences::DeleteAll() {
  // Going through Loaded() first matters: with the flag already set, Persist() won't reread the
  // old file over the emptied object.
  Loaded().values = Json::object();
  Persist();
}

bool Preferences::Save() {
  Persist();
  return true;
}

}  // namespace sl
