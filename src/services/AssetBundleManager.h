// Runs every web request of the game. Each request is an operation that the
// manager advances once per frame (OnUpdaten) until it ends, then reports
// through its callbacks. Also fetches remote files into "TempFile" and loads
// asset bundles with their dependencies.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stack>
#include <string>
#include <vector>

#include "app/Multicast.h"
#include "app/Singleton.h"
#include "platform/bundle/Bundle.h"
#include "platform/bundle/BundleManifest.h"
#include "platform/net/WebRequest.h"

namespace sl {

// What an operation asks for; the done callback's std::any then holds:
enum class AssetContentType {
  String,               // std::string, the body as text
  ByteArray,            // std::vector<std::uint8_t>, the body bytes
  AssetBundle,          // std::shared_ptr<Bundle>
  AssetBundleManifest,  // std::shared_ptr<BundleManifest>, read from the bundle's "AssetBundleManifest"
};

// A running operation. The enumerator trio lets a caller wait on it across frames.
class AssetBundleOperation {
 public:
  virtual ~AssetBundleOperation() = default;
  virtual bool MoveNext() { return !IsDone(); }
  virtual std::any Current() const { return {}; }
  virtual void Reset() {}
  virtual void Update() = 0;
  virtual bool IsDone() = 0;
  virtual void Dispose() = 0;
  virtual void Release() = 0;
};

class AssetBundleLoadOperation : public AssetBundleOperation {
 public:
  // Sends the request at once (an empty url is logged and never sent).
  AssetBundleLoadOperation(const std::string& url, AssetContentType type, ObjectCallBack done,
                           FloatCallBack progress, StringCallBack fail, double timeOutSeconds);

  void Update() override;
  bool IsDone() override;
  void Dispose() override;
  void Release() override;

  // Calls done with the result when there is one, else keeps it for later.
  void CallBackDone(const ObjectCallBack& done);

  const std::string& AssetName() const { return assetName; }
  bool HasResult() const { return downObject.has_value(); }
  // Still able to deliver a result to a callback attached now.
  bool CanDeliver() const;

 private:
  void CallFail(const std::string& text);
  bool TakeResult(std::string* error);

  std::unique_ptr<WebRequest> www;
  std::any downObject;
  AssetContentType objectType;
  ObjectCallBack doneCallBack;
  FloatCallBack progressCallBack;
  StringCallBack failCallBack;
  std::string assetName;
  bool isFailed = false;
  bool failCalled = false;
  bool released = false;
};

using BundleCallBack = std::function<void(const std::shared_ptr<Bundle>&)>;

class AssetBundleManager : public Singleton<AssetBundleManager> {
 public:
  AssetBundleManager() = default;
  ~AssetBundleManager() override;

  void Init() override;
  void Dispose() override;

  std::shared_ptr<AssetBundleLoadOperation> HttpSend(const std::string& url, AssetContentType type,
                                                     ObjectCallBack done, FloatCallBack progress = {},
                                                     StringCallBack fail = {});
  // Merges requests for one url: a second call while the first runs attaches
  // only its done callback. Counts one use of the url.
  void DownLoadAsset(const std::string& url, AssetContentType type, ObjectCallBack done,
                     FloatCallBack progress = {}, StringCallBack fail = {});
  void DisposeDownAsset(const std::string& url);
  int DecreaseAsset(const std::string& name);
  // Saves the body under <persistent data>/TempFile/<file name of url>, then calls done.
  void DownLoadRemoteFile(const std::string& url, CallBack done, FloatCallBack progress = {},
                          StringCallBack fail = {});
  std::shared_ptr<Bundle> LoadAssetBundle(const std::string& name, const BundleCallBack& callback = {});
  void Initialize();
  void DisposeDownRequest();

  // The per-frame pass: moves the transfers along, then visits every operation.
  void OnUpdaten();

  // Limit of every request started from now on; 30 s unless a test shortens it.
  static void SetTimeOut(double seconds) { timeOutSeconds = seconds; }
  static double TimeOut() { return timeOutSeconds; }

  // "Android", "iOS", "StandaloneWindows", "OSX" or "WebGL"; on a platform
  // with no folder of its own, the game's "Android" folder.
  static std::string PlatformFolder();
  // The plain file name DownLoadRemoteFile saves url under; empty when refused.
  static std::string RemoteFileName(const std::string& url);

  std::size_t HttpCount() const { return httpList.size(); }
  int UseCount(const std::string& url) const;
  std::shared_ptr<Bundle> LoadedBundle(const std::string& name) const;
  const std::shared_ptr<BundleManifest>& Manifest() const { return assetBundleManifest; }
  std::vector<std::string> Dependencies(const std::string& name) const;

 private:
  std::shared_ptr<Bundle> LoadBundleFile(const std::string& name);
  std::string BundleFolder() const;

  static inline double timeOutSeconds = WebRequest::kDefaultTimeoutSeconds;

  std::vector<std::shared_ptr<AssetBundleLoadOperation>> httpList;
  std::stack<std::size_t> removeStack;
  std::map<std::string, std::shared_ptr<AssetBundleLoadOperation>> assetDic;
  std::map<std::string, std::shared_ptr<Bundle>> assetBundleDic;
  std::map<std::string, std::vector<std::string>> dependencieDic;
  std::map<std::string, int> assetUseDic;
  std::shared_ptr<BundleManifest> assetBundleManifest;
  std::set<std::string> loadingBundles;  // guards against a dependency cycle
};

}  // namespace sl
