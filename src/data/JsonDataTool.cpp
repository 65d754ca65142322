/*
 * Stores JSON text as an encrypted file and reads it back, with the preference store as second
 * copy under the same name. Writing runs through EncodeText, FileBytes and AtomicFile::Write; Load
 * undoes this with StripBom and DecodeObject, then turns to the backup. Load itself writes no
 * record: it reports the source, and ReadJson writes the record back where needed. The first write
 * failure is kept for the run and cleared on engine reset.
 */
#include "data/JsonDataTool.h"

#include <filesystem>

#include <cstdio>

#include "app/AppConstant.h"
#include "app/GameTools.h"
#include "platform/core/AtomicFile.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/Preferences.h"
#include "platform/time/WallClock.h"

namespace sl {
namespace {
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Unlike std::isspace, this does not depend on the locale and takes negative char values.
bool IsAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// A copied or hand-edited save often gains a trailing newline, or lines
// wrapped by an editor; the Base64 itself stays strict.
std::string WithoutSpaces(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (!IsAsciiSpace(c)) out += c;
  return out;
}

// The local date and time, 20261224-194417, for a kept-aside file's name.
std::string LocalStamp() {
  const std::int64_t now = WallClock::NowUnixSeconds();
  // The offset is added before the split, so the calendar fields come out in local time.
  const CivilTime t = WallClock::ToCivil(now + WallClock::UtcOffsetAt(now));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return buf;
}
}  // namespace

std::string JsonDataTool::FilePath(const std::string& name) { return AppConstant::JsonDataPath() + name; }

std::string JsonDataTool::JsonText(const Json& json) {
  // Replacing bad UTF-8 instead of throwing: serialising never fails.
  return json.dump(4, ' ', false, Json::error_handler_t::replace);
}

std::string JsonDataTool::EncodeText(const std::string& jsonText) { return GameTools::Encrypt(jsonText); }

std::string JsonDataTool::FileBytes(const std::string& storedText) {
  std::string bytes(kBom);
  bytes += storedText;
  return bytes;
}

// The result is a view into the caller's bytes and must not outlive them. Input shorter than the
// mark comes back unchanged, since substr clamps its length.
std::string_view JsonDataTool::StripBom(std::string_view bytes) {
  if (bytes.substr(0, kBom.size()) == kBom) bytes.remove_prefix(kBom.size());
  return bytes;
}

std::optional<std::string> JsonDataTool::DecodeText(const std::string& storedText, std::string* why) {
  bool ok = false;
  std::string plain = GameTools::Decrypt(WithoutSpaces(storedText), &ok);
  if (!ok) {
    if (why) *why = "not base64 or not encrypted with this build's key";
    return std::nullopt;
  }
  return plain;
}

std::optional<Json> JsonDataTool::DecodeObject(const std::string& storedText, std::string* why) {
  std::optional<std::string> plain = DecodeText(storedText, why);
  if (!plain) return std::nullopt;
  JsonParseResult parsed = ParseJson(*plain, "json data");
  if (!parsed.value) {
    if (why) *why = "not json: " + parsed.error;
    return std::nullopt;
  }
  // Text such as [1] parses but has no named members to fill a record from, so it counts as
  // unreadable.
  if (!parsed.value->is_object()) {
    if (why) *why = "not a json object";
    return std::nullopt;
  }
  return std::move(parsed.value);
}

namespace {
// The function-local static is built on first use, so the reset hook below can rely on it.
std::string& FirstWriteFailure() {
  static std::string failure;
  return failure;
}
SL_ON_ENGINE_RESET([] { FirstWriteFailure().clear(); });
}  // namespace

const std::string& JsonDataTool::WriteFailure() { return FirstWriteFailure(); }

std::string JsonDataTool::WriteText(const std::string& name, const std::string& jsonText) {
  const std::string path = FilePath(name);
  std::string stored = EncodeText(jsonText);
  std::string error;
  if (AtomicFile::Write(path, FileBytes(stored), &error)) return stored;
  // A folder that cannot be written fails every write alike: the first says it.
  if (FirstWriteFailure().empty()) {
    FirstWriteFailure() = path + ": " + error;
    Log::Error("the json file is not written" + path + ": " + error);
  }
  // Runs for each failed write, not just the logged one. ReadJson may then pass the same text to
  // KeepBackup, which finds it already stored.
  Preferences::SetString(name, stored);
  return stored;
}

void JsonDataTool::KeepBackup(const std::string& name, const std::string& storedText) {
  if (Preferences::HasKey(name) && Preferences::GetString(name) == storedText) return;
  Preferences::SetString(name, storedText);
}

JsonDataTool::Loaded JsonDataTool::Load(const std::string& name) {
  namespace fs = std::filesystem;
  const std::string path = FilePath(name);
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status)) return {};  // first run

  std::string why;
  std::optional<std::string> bytes;
  // A folder at this path exists but is no regular file: bytes stays empty and the backup is
  // tried.
  if (fs::is_regular_file(status)) bytes = AtomicFile::Read(path);
  if (bytes) {
    // Copied out of the view because the text is moved into the result, which outlives bytes.
    std::string stored(StripBom(*bytes));
    if (auto json = DecodeObject(stored, &why)) return {Source::File, std::move(json), std::move(stored)};
    Log::Error("the json file cannot be decoded, trying the backup" + name + " (" + why + ")");
  } else {
    Log::Info("the json file cannot be read" + path);
  }

  if (!Preferences::HasKey(name)) {
    Log::Error("the json file has no backup, starting from a fresh record" + name);
    // Must come before the return: on Source::None, ReadJson writes a fresh record to this same
    // path.
    KeepAside(path);
    return {};
  }
  const std::string backup = Preferences::GetString(name);
  if (!bytes) Log::Info("Preferences解析:\n" + backup);
  if (auto json = DecodeObject(backup, &why)) {
    Log::Warning("the json data is restored from the backup" + name);
    // storedText stays empty here; ReadJson encodes the record again and uses that text.
    return {Source::Backup, std::move(json)};
  }
  Log::Error("the json backup cannot be decoded either, starting from a fresh record" + name + " (" + why + ")");
  KeepAside(path);
  return {};
}

std::string JsonDataTool::KeepAside(const std::string& path) {
  namespace fs = std::filesystem;
  // The player's progress may still be in there: keep it for a hand rescue.
  const std::string base = path + ".unreadable-" + LocalStamp();
  std::string kept = base;
  std::error_code ec;
  // If the name is taken, tries base-2, then base-3 and so on. symlink_status does not follow
  // links, so a dangling link also counts as taken.
  for (int n = 2; fs::exists(fs::symlink_status(kept, ec)); ++n) kept = base + "-" + std::to_string(n);
  fs::rename(path, kept, ec);
  if (ec) {
    Log::Error("the unreadable json file cannot be kept aside" + path + ": " + ec.message());
    return {};
  }
  Log::Warning("the unreadable json file is kept as" + kept);
  return kept;
}

}  // namespace sl
