// Shared set-up of the download runner tests: a fresh engine and AssetBundleManager,
// the application folders in a temp folder, and helpers that drive the
// per-frame pass and build callbacks from lambdas.
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/Multicast.h"
#include "app/Singleton.h"
#include "platform/app/Application.h"
#include "platform/engine/Engine.h"
#include "services/AssetBundleManager.h"
#include "support/TestSupport.h"

namespace sl::test {

template <typename CB, typename F>
CB Lambda(F fn) {
  static int target;
  static std::uintptr_t key = 0;
  return CB::Keyed(&target, ++key, std::move(fn));
}

inline std::string AsText(const std::any& a) {
  if (const auto* s = std::any_cast<std::string>(&a)) return *s;
  if (const auto* b = std::any_cast<std::vector<std::uint8_t>>(&a)) return std::string(b->begin(), b->end());
  return "<not text>";
}

class RunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    Application::SetStreamingAssetsPath(dir.Str() + "/streaming");
    Application::SetPersistentDataPath(dir.Str() + "/data");
    AssetBundleManager::SetTimeOut(WebRequest::kDefaultTimeoutSeconds);
    mgr = AssetBundleManager::Instance();
  }
  void TearDown() override {
    Engine::Reset();
    AssetBundleManager::SetTimeOut(WebRequest::kDefaultTimeoutSeconds);
    Application::SetStreamingAssetsPath("");
    Application::SetPersistentDataPath("");
  }

  // Runs the per-frame pass until `done` holds; gives up after about 10 s.
  bool RunUntil(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < limit) {
      mgr->OnUpdaten();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
  bool RunUntilIdle() {
    return RunUntil([this] { return mgr->HttpCount() == 0; });
  }

  std::string StreamingFolder() const { return dir.Str() + "/streaming/"; }
  std::string DataFolder() const { return dir.Str() + "/data/"; }

  TempDir dir;
  AssetBundleManager* mgr = nullptr;
};

}  // namespace sl::test
