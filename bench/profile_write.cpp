// Every profile update serialises, encrypts and rewrites the whole save
// file: one write, a sync of the file and one of its folder; the bar is 1 ms.
// Repetitions come from the command line (--benchmark_repetitions=9).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/Singleton.h"
#include "data/JsonDataTool.h"
#include "data/UserDataManager.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/serial/Record.h"
#include "sim/RunFolder.h"

namespace {

// A data folder of its own beside the system temp folder, gone afterwards.
struct BenchFolder {
  sl::RunFolder run{"siegeline-bench-profile-"};
  BenchFolder() {
    sl::Application::SetPersistentDataPath(run.path().string());
    sl::Preferences::Reload();
    sl::Log::SetConsoleEcho(false);  // the gold message has no listener here
  }
  ~BenchFolder() { sl::SingletonRegistry::ReleaseAll(); }
};

// A played profile: every troop and tank unlocked, a dozen heads.
void Play(sl::UserDataManager& store) {
  for (int kind = 1; kind <= 2; ++kind)
    for (int id = 1; id <= 6; ++id) store.UpdateSoliderData(kind * 1000 + id, kind, 1, 1, 1.0f);
  for (int head = 1; head <= 12; ++head) store.AddHeadIndex(head);
}

// One update through the store: the file written, synced, renamed, its folder synced.
void BM_ProfileUpdate(benchmark::State& state) {
  BenchFolder folder;
  sl::UserDataManager& store = *sl::UserDataManager::Instance();
  Play(store);
  int i = 0;
  for (auto _ : state) store.UpdatePlayerRank(++i % 300 + 1);
}
BENCHMARK(BM_ProfileUpdate)->Unit(benchmark::kMicrosecond);

// The part without the disk: JSON text and cipher.
void BM_ProfileEncode(benchmark::State& state) {
  BenchFolder folder;
  sl::UserDataManager& store = *sl::UserDataManager::Instance();
  Play(store);
  sl::UserData profile = sl::JsonDataTool::ReadJson<sl::UserData>(store.FilePath());
  for (auto _ : state) {
    std::string stored = sl::JsonDataTool::EncodeText(sl::JsonDataTool::JsonText(sl::RecordToJson(profile)));
    benchmark::DoNotOptimize(stored);
  }
}
BENCHMARK(BM_ProfileEncode)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
