// Fuzzes the table reader: every input is read as the plain bytes of each
// table record and as a stored (encrypted) table file. A table that reads
// must write back and read again to the same records.
//
// tests/data replays the corpus through TableReaderOneInput, compiled with
// SIEGELINE_FUZZ_REPLAY so that it brings no libFuzzer entry points.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/ByteSerialize.h"
#include "data/ConfigManager.h"
#include "data/HeadConfig.h"
#include "data/PlayerConfigure.h"
#include "data/RandomName.h"
#include "data/SceneConfig.h"
#include "platform/core/Log.h"

namespace sl::fuzz {

// Every kind the record reader knows, so the fuzzer reaches every pop.
struct EveryKindRow {
  int id = 0;
  std::int16_t s = 0;
  std::uint8_t b = 0;
  bool flag = false;
  float f = 0;
  double d = 0;
  std::string text;
  std::vector<int> ints;
  std::optional<std::vector<std::int16_t>> shorts;
  std::vector<std::uint8_t> raw;
  std::vector<float> floats;
  std::optional<std::vector<double>> doubles;
  std::vector<std::string> words;
  std::vector<bool> flags;
  static constexpr auto Fields() {
    return std::tuple{PrimeKey("id", &EveryKindRow::id), Field("s", &EveryKindRow::s), Field("b", &EveryKindRow::b),
                      Field("flag", &EveryKindRow::flag), Field("f", &EveryKindRow::f), Field("d", &EveryKindRow::d),
                      Field("text", &EveryKindRow::text), Field("ints", &EveryKindRow::ints),
                      Field("shorts", &EveryKindRow::shorts), Field("raw", &EveryKindRow::raw),
                      Field("floats", &EveryKindRow::floats), Field("doubles", &EveryKindRow::doubles),
                      Field("words", &EveryKindRow::words), Field("flags", &EveryKindRow::flags)};
  }
};

struct StringKeyRow {
  std::string code;
  int value = 0;
  static constexpr auto Fields() {
    return std::tuple{PrimeKey("code", &StringKeyRow::code), Field("value", &StringKeyRow::value)};
  }
};

template <class T>
void CheckRoundTrip(const TableRows<T>& rows) {
  constexpr std::size_t keyIndex = byte_detail::PrimeKeyIndex<T>();
  std::vector<T> records;
  for (const auto& [key, record] : rows) {
    // Only rows whose key is their own key field write back to the same table.
    if (!(record.*(std::get<keyIndex>(T::Fields()).member) == key)) return;
    records.push_back(record);
  }
  auto written = ByteSerialize::WriteTable(records);
  if (!written) std::abort();  // whatever the reader accepts, the writer must take
  auto again = ByteSerialize::ReadTable<T>(*written);
  if (!again || again->size() != records.size()) std::abort();
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (ByteSerialize::SerializeObject(records[i]) != ByteSerialize::SerializeObject(again->at(i).second)) std::abort();
  }
}

template <class T>
void ReadPlain(std::span<const std::uint8_t> data) {
  if (auto rows = ByteSerialize::ReadTable<T>(data)) CheckRoundTrip(*rows);
}

int TableReaderOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  ReadPlain<PlayerConfigure>(bytes);
  ReadPlain<SceneConfig>(bytes);
  ReadPlain<HeadConfig>(bytes);
  ReadPlain<RandomName>(bytes);
  ReadPlain<EveryKindRow>(bytes);
  ReadPlain<StringKeyRow>(bytes);

  const std::vector<std::uint8_t> stored(bytes.begin(), bytes.end());
  (void)ConfigManager::DecodeTable<PlayerConfigure>(stored);
  (void)ConfigManager::DecodeTable<TankConfigure>(stored);
  (void)ConfigManager::DecodeTable<SceneConfig>(stored);
  (void)ConfigManager::DecodeTable<HeadConfig>(stored);
  (void)ConfigManager::DecodeTable<FlagName>(stored);

  // A cursor started anywhere, including outside the buffer.
  if (size >= 2) {
    BytesConverter cursor(bytes, static_cast<std::int8_t>(data[0]));
    (void)cursor.PopStringArr();
    (void)cursor.PopLong();
  }
  return 0;
}

}  // namespace sl::fuzz

#ifndef SIEGELINE_FUZZ_REPLAY
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  sl::Log::SetEnabled(false);  // millions of "字节数组不足" help nobody
  return 0;
}
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return sl::fuzz::TableReaderOneInput(data, size);
}
#endif
