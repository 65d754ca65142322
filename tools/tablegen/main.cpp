// tablegen: builds the encrypted table files from their CSV sources and the
// panel registry from the panel list, and dumps a table file the way the game
// reads it.
//
//   tablegen --build CSV_DIR OUT_DIR        every sheet: CSV_DIR/<sheet>.csv -> OUT_DIR/<sheet>.bytes
//   tablegen --panels FILE                  the panel registry (Configs/PanelConfig.json) of ui/PanelList.h
//   tablegen --dump FILE --sheet NAME       one JSON object per row, in the game's order
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "CsvSource.h"
#include "PanelRegistry.h"
#include "Sheets.h"
#include "app/GameTools.h"
#include "data/ByteSerialize.h"
#include "data/ConfigManager.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/serial/Json.h"

namespace sl::tablegen {
namespace {

int Usage() {
  std::cerr << "usage: tablegen --build CSV_DIR OUT_DIR\n"
               "       tablegen --panels FILE\n"
               "       tablegen --dump FILE --sheet NAME\n";
  return 2;
}

// The log lines of a failed step, as the game would have written them.
void PrintErrors(const LogCapture& log) {
  for (const auto& e : log.Entries())
    if (e.level == LogLevel::Error || e.level == LogLevel::Exception) std::cerr << e.message << "\n";
}

template <class T>
bool BuildSheet(const std::string& csvDir, const std::string& outDir) {
  const std::string sheet(T::kExcelInfo.Sheet);
  std::vector<T> rows;
  std::string error;
  if (!ReadSource(csvDir + "/" + sheet + ".csv", rows, error)) {
    std::cerr << error << "\n";
    return false;
  }
  LogCapture log;
  auto plain = ByteSerialize::WriteTable(rows);
  if (!plain) {
    PrintErrors(log);
    return false;
  }
  const std::vector<std::uint8_t> stored = GameTools::Encrypt(*plain);
  const std::string out = outDir + "/" + sheet + ".bytes";
  if (!AtomicFile::Write(out, std::string_view(reinterpret_cast<const char*>(stored.data()), stored.size()), &error)) {
    std::cerr << out << ": " << error << "\n";
    return false;
  }
  return true;
}

int Build(const std::string& csvDir, const std::string& outDir) {
  bool ok = true;
  Sheets::ForEach([&]<class T>() { ok = BuildSheet<T>(csvDir, outDir) && ok; });
  return ok ? 0 : 1;
}

int WritePanels(const std::string& file) {
  std::string error;
  if (!AtomicFile::Write(file, PanelRegistryText(), &error)) {
    std::cerr << file << ": " << error << "\n";
    return 1;
  }
  return 0;
}

template <class T>
int DumpSheet(const std::vector<std::uint8_t>& stored) {
  LogCapture log;
  auto table = ConfigManager::DecodeTable<T>(stored);
  if (!table) {
    PrintErrors(log);
    return 1;
  }
  for (const auto& [key, record] : *table) {
    Json line = Json::object();
    line["key"] = key;
    const Json fields = RecordToJson(record);
    for (const auto& [name, value] : fields.items()) line[name] = value;
    // A table may hold bytes that are not UTF-8; show them rather than stop.
    std::cout << line.dump(-1, ' ', false, Json::error_handler_t::replace) << "\n";
  }
  return 0;
}

int Dump(const std::string& file, const std::string& sheet) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::cerr << file << ": cannot be read\n";
    return 1;
  }
  const std::vector<std::uint8_t> stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int rc = 1;
  if (!Sheets::Visit(sheet, [&]<class T>() { rc = DumpSheet<T>(stored); })) {
    std::cerr << "the sheet is not exist " << sheet << "\n";
    return 1;
  }
  return rc;
}

}  // namespace
}  // namespace sl::tablegen

int main(int argc, char** argv) {
  using namespace sl::tablegen;
  sl::Log::SetConsoleEcho(false);  // errors are printed once, by the tool
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "--build") return Build(args[1], args[2]);
  if (args.size() == 2 && args[0] == "--panels") return WritePanels(args[1]);
  if (args.size() == 4 && args[0] == "--dump" && args[2] == "--sheet") return Dump(args[1], args[3]);
  if (args.size() == 4 && args[0] == "--sheet" && args[2] == "--dump") return Dump(args[3], args[1]);
  return Usage();
}
