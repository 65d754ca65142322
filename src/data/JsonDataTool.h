// Records of type IData kept as encrypted JSON files in the persistent data
// folder, with a backup of the stored text in the preference store.
//
// File: UTF-8 byte-order mark, then one line of Base64 of the DES-CBC
// ciphertext of the record's indented JSON (keys in declaration order).
//
// Reading falls back step by step, logging which step it took: the file,
// then the backup in the preference store (written back to the file at
// once), then a fresh record (written at once, after the unreadable file is
// kept aside as NAME.unreadable-{local time}). Line breaks and spaces around
// or inside the Base64 text are skipped: a file edited by hand still reads.
// Keys missing from a stored object keep the fresh record's values.
//
// A change costs one file write. The backup follows the file once a run,
// when the record is read (it then holds what that start found or wrote),
// and takes every change whose file write failed: the file itself is
// replaced whole and synced, so only damage from outside the game sends a
// start to the backup, and it then loses at most the changes made since the
// last start.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "data/IData.h"
#include "platform/core/Log.h"
#include "platform/serial/Json.h"
#include "platform/serial/Record.h"

namespace sl {

template <class T>
concept JsonRecord = std::is_base_of_v<IData, T> && Record<T> && std::is_default_constructible_v<T>;

class JsonDataTool {
 public:
  // One write of the file; the stored text written.
  template <JsonRecord T>
  static std::string WriteJson(const std::string& name, const T& record) {
    return WriteText(name, JsonText(RecordToJson(record)));
  }

  template <JsonRecord T>
  static T ReadJson(const std::string& name) {
    T record;
    Loaded loaded = Load(name);
    if (loaded.source == Source::None) {
      // First run (no file), or nothing readable: a fresh record, kept at once.
      KeepBackup(name, WriteJson(name, record));
      return record;
    }
    if (!RecordFromJson(*loaded.json, record))
      Log::Warning("the json data has a member of the wrong type, its default is kept" + name);
    // The broken file must not wait for the next change to be mended.
    KeepBackup(name, loaded.source == Source::Backup ? WriteJson(name, record) : loaded.storedText);
    return record;
  }

  // The pieces of the format, shared with savetool and the fuzz target -----
  // AppConstant::JsonDataPath() + name.
  static std::string FilePath(const std::string& name);
  // The indented JSON text a record is stored as.
  static std::string JsonText(const Json& json);
  // Plain JSON text -> the stored Base64 text -> the file's bytes.
  static std::string EncodeText(const std::string& jsonText);
  static std::string FileBytes(const std::string& storedText);
  // The file's bytes without a leading byte-order mark.
  static std::string_view StripBom(std::string_view bytes);
  // Stored Base64 text -> plain JSON text; none (and a reason) when it is not
  // Base64 or does not decrypt under the build's key. ASCII white space
  // anywhere in the text is skipped.
  static std::optional<std::string> DecodeText(const std::string& storedText, std::string* why = nullptr);
  // Stored text -> the JSON object inside; none (and a reason) when it does
  // not decode, does not parse, or holds no object.
  static std::optional<Json> DecodeObject(const std::string& storedText, std::string* why = nullptr);

  // Encrypts and writes the text to the file in one atomic, synced write
  // (the old file or the new one survives a crash or a power cut) and
  // returns the stored text. A failure is logged, and the stored text goes
  // to the backup instead, the one copy of the change left.
  static std::string WriteText(const std::string& name, const std::string& jsonText);
  // The first write of this run that failed ("<file>: <error>", logged
  // once; later failures are quiet), empty while every write went through.
  static const std::string& WriteFailure();

 private:
  enum class Source { File, Backup, None };
  struct Loaded {
    Source source = Source::None;
    std::optional<Json> json;
    std::string storedText;  // the file's text without the mark, read from the file
  };
  static Loaded Load(const std::string& name);
  // The stored text becomes the backup (the preference store is written
  // only when it held something else).
  static void KeepBackup(const std::string& name, const std::string& storedText);
  // Moves what lies at the save's path to a name of its own, never over an
  // earlier one; the name kept, or empty when it could not be moved.
  static std::string KeepAside(const std::string& path);
};

}  // namespace sl
