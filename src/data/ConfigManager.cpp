#include "data/ConfigManager.h"

#include <cstdint>

#include "app/AppConstant.h"
#include "app/Tip.h"
#include "services/AssetBundleManager.h"

namespace sl {

void ConfigManager::Init() {
  Singleton<ConfigManager>::Init();
  configDic.clear();
}

void ConfigManager::Dispose() { configDic.clear(); }

std::string ConfigManager::StreamingFolder() { return AppConstant::StreamingAsset(); }

void ConfigManager::Fetch(const std::string& path, DoneFn done) {
  // A distinct key per request: each one keeps its own done callback.
  static std::uintptr_t nextKey = 1;
  auto onDone = ObjectCallBack(ObjectCallBack::Keyed(this, nextKey++, std::move(done)));
  auto onFail = StringCallBack(StringCallBack::Keyed(this, nextKey++, [path](const std::string& error) {
    // The table stays unloaded; the player sees why in the tip dialog. The
    // game cannot go on without it.
    Log::Error(error);
    Tip::Show(error);
    RequiredAsset::Fail(path, "the table cannot be read (" + error + ")", true);
  }));
  AssetBundleManager::Instance()->DownLoadAsset(path, AssetContentType::ByteArray, onDone, {}, onFail);
}

}  // namespace sl
