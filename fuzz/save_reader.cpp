// Fuzzes the save reader: every input is read as the bytes of a save file
// and as the plain JSON text inside one. A profile that reads must write back
// and read again to the same profile, and every profile operation must be
// safe on whatever values it holds.
//
// tests/data replays the corpus through SaveReaderOneInput, compiled with
// SIEGELINE_FUZZ_REPLAY so that it brings no libFuzzer entry points.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "data/JsonDataTool.h"
#include "data/UserData.h"
#include "platform/core/Log.h"
#include "platform/serial/Record.h"

namespace sl::fuzz {

void Exercise(UserData& profile) {
  // What the screens do with a loaded profile, with the extremes of each step.
  (void)profile.SignDayState();
  (void)profile.IsNewDay();
  profile.UpdateLevelID();
  profile.UpdatePointNum(std::numeric_limits<int>::min());
  profile.UpdatePointNum(std::numeric_limits<int>::max());
  profile.UpdateGold(std::numeric_limits<int>::max());
  profile.UpdateGold(std::numeric_limits<int>::min());
  profile.UpdatePlayGameCount();
  profile.UpdateLevelCount();
  profile.UpdateSignDay();
  if (!profile.soliderDataList.empty()) {
    const int first = profile.soliderDataList.front().id;
    if (!profile.GetSoliderDataByID(first)) std::abort();
    profile.UpdateSoliderData(first, 1, 1, 1, 1.0f);
  }
  profile.UpdateSoliderData(1999, 1, 1, 1, 1.0f);
  if (!profile.IsExistSolider(1999)) std::abort();
  profile.AddHeadIndex(profile.headId);
  if (!profile.IsExistHead(profile.headId)) std::abort();
}

void ReadStored(const std::string& stored) {
  auto json = JsonDataTool::DecodeObject(stored);
  if (!json) return;
  UserData profile;
  (void)RecordFromJson(*json, profile);

  // What the reader accepts, the writer writes back unchanged.
  const std::string text = JsonDataTool::JsonText(RecordToJson(profile));
  auto again = JsonDataTool::DecodeObject(JsonDataTool::EncodeText(text));
  if (!again) std::abort();
  UserData reread;
  if (!RecordFromJson(*again, reread)) std::abort();
  if (RecordToJson(reread) != RecordToJson(profile)) std::abort();

  Exercise(profile);
}

int SaveReaderOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // As a whole save file, the way the game reads it.
  ReadStored(std::string(JsonDataTool::StripBom(bytes)));
  // As the JSON inside a save file, so the fuzzer gets past the cipher.
  ReadStored(JsonDataTool::EncodeText(bytes));
  return 0;
}

}  // namespace sl::fuzz

#ifndef SIEGELINE_FUZZ_REPLAY
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  sl::Log::SetEnabled(false);  // a cipher error line per input helps nobody
  return 0;
}
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return sl::fuzz::SaveReaderOneInput(data, size);
}
#endif
