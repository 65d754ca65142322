#include "app/GameTools.h"

#include "app/RequiredAsset.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace sl {

GameObject* GameTools::ResourceLoad(const std::string& path) {
  GameObject* go = Resources::Instantiate(path);
  if (!go) {
    // Every template the game builds is one it cannot do without.
    if (!RequiredAsset::Failed(Resources::FileOf(path))) Log::Error("the path obj is null, check the path" + path);
    RequiredAsset::ResourceFailed(path, "template");
  }
  return go;
}

namespace {
// An instance without "(Clone)", under `parent`, at its origin and unit scale.
GameObject* LoadPlaced(const std::string& path, Transform* parent) {
  GameObject* go = GameTools::ResourceLoad(path);
  if (!go) return nullptr;
  go->SetName(GameTools::RemoveName(go->name()));
  Transform* t = go->transform();
  t->SetParent(parent, false);
  t->SetLocalScale(Vector3::One());
  t->SetLocalPosition(Vector3::Zero());
  return go;
}
}  // namespace

GameObject* GameTools::ResourceLoad(const std::string& path, Transform* parent) {
  GameObject* go = LoadPlaced(path, parent);
  if (go) go->transform()->SetLocalRotation(Quaternion::Identity());
  return go;
}

GameObject* GameTools::ResourceLoadPanel(const std::string& path, Transform* parent) {
  GameObject* go = LoadPlaced(path, parent);
  if (!go) return nullptr;
  Transform* t = go->transform();
  // A stretched template then fills its parent exactly.
  if (RectTransform* rt = go->rectTransform()) {
    rt->sizeDelta = {0, 0};
    rt->anchoredPosition = {0, 0};
    rt->ApplyLayout();
    // Local position zero, expressed as the anchored position that gives it,
    // so a later layout pass keeps it there.
    Vector3 lp = t->localPosition();
    rt->anchoredPosition = {-lp.x, -lp.y};
    rt->ApplyLayout();
  }
  return go;
}

GameObject* GameTools::ResourceLoadPanel(const std::string& path, GameObject* parent) {
  return ResourceLoadPanel(path, parent ? parent->transform() : nullptr);
}

std::string GameTools::RemoveName(const std::string& name) {
  std::size_t at = name.rfind('(');
  if (at == std::string::npos) return name;
  // Drop the seven characters of "(Clone)" that start at the last "(".
  std::string out = name;
  out.erase(at, 7);
  return out;
}

void GameTools::ClearAllChild(Transform* parent) {
  if (!parent) return;
  for (int i = parent->childCount() - 1; i >= 0; --i) Scene::Destroy(parent->GetChild(i)->gameObject(), 0.3f);
}

void GameTools::ClearAllChildImmediate(Transform* parent) {
  if (!parent) return;
  for (int i = parent->childCount() - 1; i >= 0; --i) Scene::DestroyImmediate(parent->GetChild(i)->gameObject());
}

std::vector<int> GameTools::GetRandomArr(int start, int length) {
  std::vector<int> a;
  if (length <= 0) return a;
  a.reserve(static_cast<std::size_t>(length));
  for (int i = 0; i < length; ++i) a.push_back(start + i);
  // Each draw swaps with the last element of the whole array, as the game
  // always has (a permutation, though not a uniform one).
  for (int m = length; m >= 1; --m) {
    int j = Random::Range(0, m);
    std::swap(a[static_cast<std::size_t>(j)], a[static_cast<std::size_t>(length - 1)]);
  }
  return a;
}

std::vector<int> GameTools::GetRandomArr(int start, int end, int length) {
  int n = end - start;
  if (length <= 0) return {};
  if (length > n) {
    // Callers never ask for more than there is; refuse rather than read past the pool.
    Log::Error("GetRandomArr: asked for " + std::to_string(length) + " values from a range of " + std::to_string(n));
    length = n > 0 ? n : 0;
  }
  std::vector<int> pool;
  pool.reserve(static_cast<std::size_t>(n > 0 ? n : 0));
  for (int v = start; v < end; ++v) pool.push_back(v);
  std::vector<int> result(static_cast<std::size_t>(length), 0);
  for (int i = 0; i < length; ++i) {
    int j = Random::Range(0, n - i);
    result[static_cast<std::size_t>(i)] = pool[static_cast<std::size_t>(j)];
    std::swap(pool[static_cast<std::size_t>(j)], pool[static_cast<std::size_t>(n - i - 1)]);
  }
  return result;
}

}  // namespace sl
