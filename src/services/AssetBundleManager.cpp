/*
 * Turns web requests into operations that are polled to their end instead of waited for, and opens
 * bundle files straight from disk. HttpSend puts an operation in httpList; OnUpdaten then calls
 * its Update, which fires the callbacks, and its IsDone, which decides whether it leaves the list.
 * DownLoadAsset also files the operation under its url in assetDic, where it can outlive its
 * transfer, hence the CanDeliver test before it is shared. The frame tick reaches requests only
 * after Init has registered the pass. Bundles take a separate, synchronous path, and their
 * dependencies are known only once Initialize has read the manifest.
 */
#include "services/AssetBundleManager.h"

#include <filesystem>
#include <string_view>

#include "app/AppConstant.h"
#include "app/MonoUpdateManager.h"
#include "platform/app/Application.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/net/WebRequestPump.h"

namespace sl {
namespace {

// AppConstant's persistent path is in URL form; files are written to the plain folder.
std::string TempFileFolder() { return Application::persistentDataPath() + "/TempFile/"; }

// Identifies the saving step of DownLoadRemoteFile among done callbacks.
const char kSaveRemoteFile = 0;

}  // namespace

// ---- AssetBundleLoadOperation ----

AssetBundleLoadOperation::AssetBundleLoadOperation(const std::string& url, AssetContentType type,
                                                   ObjectCallBack done, FloatCallBack progress,
                                                   StringCallBack fail, double timeOutSeconds)
    : objectType(type) {
  if (url.empty()) {
    Log::Error("the url is null" + url);
  } else {
    assetName = url;
    www = std::make_unique<WebRequest>(url);
    www->SetTimeout(timeOutSeconds);
    www->Send();
  }
  doneCallBack = std::move(done);
  progressCallBack = std::move(progress);
  failCallBack = std::move(fail);
}

// Update and IsDone can both notice the same error, so the flag limits fail to one call per
// operation. It is set before the call, so a callback that asks IsDone again does not re-enter
// itself.
void AssetBundleLoadOperation::CallFail(const std::string& text) {
  if (failCalled) return;
  failCalled = true;
  if (failCallBack) failCallBack(text);
}

// Fills downObject in the form objectType asks for. On false downObject stays empty, and Update
// hands the error text to fail.
bool AssetBundleLoadOperation::TakeResult(std::string* error) {
  switch (objectType) {
    case AssetContentType::String:
      downObject = www->Text();
      return true;
    case AssetContentType::ByteArray:
      downObject = www->Data();
      return true;
    case AssetContentType::AssetBundle: {
      auto bundle = Bundle::Open(www->Data(), assetName, error);
      if (!bundle) return false;
      downObject = bundle;
      return true;
    }
    case AssetContentType::AssetBundleManifest: {
      // The manifest sits inside a bundle, so either step can fail; only the manifest is kept as
      // the result.
      auto bundle = Bundle::Open(www->Data(), assetName, error);
      if (!bundle) return false;
      auto manifest = bundle->LoadManifest(error);
      if (!manifest) return false;
      downObject = manifest;
      return true;
    }
  }
  return false;
}

// The checks run in a fixed order: transfer error, progress, status, body. TakeResult therefore
// sees only a finished response with status 200. Each failure drops www and sets isFailed, so
// IsDone reports the end in the same pass.
void AssetBundleLoadOperation::Update() {
  if (!www) {
    // Never sent (empty url) or already let go: ends without a callback.
    isFailed = true;
    return;
  }
  if (www->HasError()) {
    CallFail(www->Error());
    www.reset();
    isFailed = true;
    return;
  }
  // Placed before the finish tests, so progress is also reported in the pass that completes the
  // request.
  if (progressCallBack) progressCallBack(www->DownloadProgress());
  if (www->IsDone() && www->ResponseCode() != 200) {
    // Finished without an error but without the page either (204, an unfollowed
    // redirect): a caller waiting for done or fail would wait for ever.
    CallFail("the request ended with HTTP status " + std::to_string(www->ResponseCode()) + " " + assetName);
    www.reset();
    isFailed = true;
    return;
  }
  // An empty downObject means nothing was delivered yet, so a further Update does not run done
  // twice. Without a done callback the body is not read at all.
  if (www->IsDone() && doneCallBack && !downObject.has_value()) {
    std::string error;
    if (!TakeResult(&error)) {
      // A body that is not what was asked for fails like a broken request.
      CallFail(error);
      www.reset();
      isFailed = true;
      return;
    }
    doneCallBack(downObject);
  }
}

// More than a query: a broken transfer is reported to fail from here too, which serves a caller
// that waits through MoveNext and does not call Update itself.
bool AssetBundleLoadOperation::IsDone() {
  if (isFailed || !www) return true;
  if (www->HasError()) {
    CallFail(www->Error());
    return true;
  }
  return www->IsDone();
}

// Ends the transfer without calling done or fail. The result and the callbacks stay, so a finished
// operation can still answer CallBackDone afterwards.
void AssetBundleLoadOperation::Dispose() {
  if (!www) return;
  www->Abort();
  www.reset();
}

// Final, unlike Dispose: the result and callbacks go as well, and CanDeliver is false from here
// on. Clearing the callbacks also frees whatever they captured.
void AssetBundleLoadOperation::Release() {
  Dispose();
  released = true;
  downObject.reset();
  objectType = AssetContentType::String;
  doneCallBack = {};
  progressCallBack = {};
  failCallBack = {};
}

// With a result at hand done runs before this returns and is not stored. Otherwise it joins the
// callbacks already waiting, so the earlier callers keep theirs.
void AssetBundleLoadOperation::CallBackDone(const ObjectCallBack& done) {
  if (downObject.has_value()) {
    if (done) done(downObject);
    return;
  }
  doneCallBack = doneCallBack.Combine(done);
}

// True for a result still held or a transfer still open. An operation with an empty url has
// neither, so a callback attached to it would never run.
bool AssetBundleLoadOperation::CanDeliver() const {
  if (released) return false;
  return downObject.has_value() || (www && !isFailed);
}

// ---- AssetBundleManager ----

AssetBundleManager::~AssetBundleManager() {
  // A released manager must not be ticked any more.
  MonoUpdateManager::RemoveUpdate(CallBack::Bind(this, &AssetBundleManager::OnUpdaten));
}

void AssetBundleManager::Init() {
  Singleton<AssetBundleManager>::Init();
  httpList.clear();
  removeStack = {};
  assetDic.clear();
  assetBundleDic.clear();
  dependencieDic.clear();
  assetUseDic.clear();
  MonoUpdateManager::RegisterUpdate(CallBack::Bind(this, &AssetBundleManager::OnUpdaten));
}

// Only operations filed in assetDic are released here; those started by HttpSend alone just leave
// the list. Loaded bundles, dependencies and use counts stay.
void AssetBundleManager::Dispose() {
  for (auto& [url, op] : assetDic) op->Release();
  assetDic.clear();
  httpList.clear();
  removeStack = {};
}

// Starts a new request on every call, even for a url already running. The list shares ownership,
// so the caller may ignore the returned pointer.
std::shared_ptr<AssetBundleLoadOperation> AssetBundleManager::HttpSend(const std::string& url, AssetContentType type,
                                                                       ObjectCallBack done, FloatCallBack progress,
                                                                       StringCallBack fail) {
  auto op = std::make_shared<AssetBundleLoadOperation>(url, type, std::move(done), std::move(progress),
                                                       std::move(fail), timeOutSeconds);
  httpList.push_back(op);
  return op;
}

void AssetBundleManager::DownLoadAsset(const std::string& url, AssetContentType type, ObjectCallBack done,
                                       FloatCallBack progress, StringCallBack fail) {
  // Counted before the lookup, so a merged call counts like a first one and needs its own
  // DisposeDownAsset or DecreaseAsset.
  assetUseDic[url] += 1;
  auto it = assetDic.find(url);
  // An operation that ended without a result, or was let go, cannot deliver
  // any more: the url is fetched anew.
  if (it != assetDic.end() && it->second->CanDeliver()) {
    it->second->CallBackDone(done);
    return;
  }
  assetDic[url] = HttpSend(url, type, std::move(done), std::move(progress), std::move(fail));
}

// Gives back one use and releases the operation when none is left. After two DownLoadAsset calls
// the count is 2: the first call here leaves 1 and returns, the second reaches 0 and aborts a
// transfer still running. The list entry goes in the next pass, because an operation without www
// counts as done.
void AssetBundleManager::DisposeDownAsset(const std::string& url) {
  int& count = assetUseDic[url];
  count -= 1;
  if (count > 0) return;
  auto it = assetDic.find(url);
  if (it == assetDic.end()) return;
  it->second->Release();
  assetDic.erase(it);
}

// Lowers the count only; even at zero the operation stays in assetDic.
int AssetBundleManager::DecreaseAsset(const std::string& name) {
  int& count = assetUseDic[name];
  count -= 1;
  return count;
}

int AssetBundleManager::UseCount(const std::string& url) const {
  auto it = assetUseDic.find(url);
  return it == assetUseDic.end() ? 0 : it->second;
}

// Takes the part after the last slash, decodes it and accepts it only as a single name:
// "pics/a%20b.png" gives "a b.png", while "pics/" gives an empty name and is refused.
std::string AssetBundleManager::RemoteFileName(const std::string& url) {
  const std::size_t slash = url.find_last_of('/');
  const std::string raw = slash == std::string::npos ? url : url.substr(slash + 1);
  // Decoded first, so "%2F" or "%2E%2E" cannot sneak a path past the check.
  const std::string name = WebRequest::PercentDecode(raw);
  if (name.empty() || name == "." || name == "..") return {};
  if (name.find_first_of("/\\") != std::string::npos) return {};
  return name;
}

void AssetBundleManager::DownLoadRemoteFile(const std::string& url, CallBack done, FloatCallBack progress,
                                            StringCallBack fail) {
  std::string fileName;
  // An empty url skips the name check and goes on to the operation, which logs it and never sends,
  // so the save step does not run.
  if (!url.empty()) {
    fileName = RemoteFileName(url);
    if (fileName.empty()) {
      Log::Error("the remote file name is not a plain file name" + url);
      return;
    }
  }
  // Copies fail before it is moved into the operation below: the operation reports transfer
  // errors, this step reports write errors.
  auto save = [fileName, done, fail](const std::any& result) {
    const auto* bytes = std::any_cast<std::vector<std::uint8_t>>(&result);
    if (!bytes) return;
    const std::string path = TempFileFolder() + fileName;
    std::string error;
    std::string_view data(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    if (!AtomicFile::Write(path, data, &error)) {
      Log::Error("the remote file is not saved" + path + ": " + error);
      if (fail) fail(error);
      return;
    }
    if (done) done();
  };
  HttpSend(url, AssetContentType::ByteArray,
           ObjectCallBack::Keyed(this, reinterpret_cast<std::uintptr_t>(&kSaveRemoteFile), save),
           std::move(progress), std::move(fail));
}

std::string AssetBundleManager::PlatformFolder() {
  const std::string platform = Application::platform();
  if (platform == "Android") return "Android";
  if (platform == "iOS") return "iOS";
  if (platform == "Windows") return "StandaloneWindows";
  if (platform == "macOS") return "OSX";
  if (platform == "WebGL") return "WebGL";
  return "Android";
}

std::string AssetBundleManager::BundleFolder() const {
  return AppConstant::StreamingAsset() + "AssetBundles/" + PlatformFolder() + "/";
}

// The manifest's bundle is named after its folder, as in "AssetBundles/Android/Android". On
// failure the manifest and dependencies read earlier stay in use.
void AssetBundleManager::Initialize() {
  const std::string folder = PlatformFolder();
  const std::string path = AppConstant::StreamingAsset() + "AssetBundles/" + folder + "/" + folder;
  std::string error;
  auto bundle = Bundle::OpenFile(path, &error);
  std::shared_ptr<BundleManifest> manifest = bundle ? bundle->LoadManifest(&error) : nullptr;
  if (!manifest) {
    Log::Error("initlize failed the mainfest is none");
    Log::Error(error);
    return;
  }
  assetBundleManifest = manifest;
  dependencieDic.clear();
  for (const auto& name : manifest->GetAllAssetBundles()) dependencieDic[name] = manifest->GetAllDependencies(name);
  // The manifest is read; the archive behind it is not needed any more.
  bundle->Unload();
}

// Runs callback before returning, with null when the bundle could not be opened.
std::shared_ptr<Bundle> AssetBundleManager::LoadAssetBundle(const std::string& name, const BundleCallBack& callback) {
  auto bundle = LoadBundleFile(name);
  if (callback) callback(bundle);
  return bundle;
}

// Opens dependencies first, depth first. If A and B need each other, loading A starts B, B's
// request for A returns null at the guard, then B opens and A after it. A failed dependency is
// logged but does not stop the bundle that needs it.
std::shared_ptr<Bundle> AssetBundleManager::LoadBundleFile(const std::string& name) {
  if (auto it = assetBundleDic.find(name); it != assetBundleDic.end()) return it->second;
  if (!loadingBundles.insert(name).second) return nullptr;  // already on the way: a cycle
  if (assetBundleManifest && !dependencieDic.empty()) {
    if (auto deps = dependencieDic.find(name); deps != dependencieDic.end())
      for (const auto& dep : deps->second) LoadBundleFile(dep);
  }
  std::string error;
  auto bundle = Bundle::OpenFile(BundleFolder() + name, &error);
  // Cleared on success and failure alike; a name left behind would make a later retry look like a
  // cycle.
  loadingBundles.erase(name);
  if (!bundle) {
    Log::Error(error);
    return nullptr;
  }
  assetBundleDic[name] = bundle;
  return bundle;
}

std::shared_ptr<Bundle> AssetBundleManager::LoadedBundle(const std::string& name) const {
  auto it = assetBundleDic.find(name);
  return it == assetBundleDic.end() ? nullptr : it->second;
}

std::vector<std::string> AssetBundleManager::Dependencies(const std::string& name) const {
  auto it = dependencieDic.find(name);
  return it == dependencieDic.end() ? std::vector<std::string>{} : it->second;
}

// Cancels every listed transfer without running callbacks. An entry of assetDic left without a
// result is fetched anew by the next DownLoadAsset.
void AssetBundleManager::DisposeDownRequest() {
  for (std::size_t i = httpList.size(); i-- > 0;) httpList[i]->Dispose();
  httpList.clear();
  removeStack = {};
}

void AssetBundleManager::OnUpdaten() {
  // Polled first, so the operations below see this frame's state of their transfers.
  WebRequestPump::Poll();
  // Positions left over from a pass that a failing callback cut short are
  // stale. Popped, not replaced: a new stack would allocate every frame.
  while (!removeStack.empty()) removeStack.pop();
  // The length is read again each time: operations added by callbacks run in this pass.
  for (std::size_t i = 0; i < httpList.size(); ++i) {
    auto op = httpList[i];  // a callback may empty the list under us
    op->Update();
    if (op->IsDone()) {
      // Only the transfer goes now; the result lasts until the loop below, so a callback later in
      // this pass can still share it.
      op->Dispose();
      removeStack.push(i);
    }
  }
  // Highest position first, so the lower ones stay valid.
  while (!removeStack.empty()) {
    const std::size_t i = removeStack.top();
    removeStack.pop();
    // A callback that emptied the list during the pass leaves positions beyond its end.
    if (i >= httpList.size()) continue;
    httpList[i]->Release();
    httpList.erase(httpList.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace sl
