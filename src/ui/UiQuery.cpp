/*
 * Finds widgets and texts on the open panels by name, works out where to tap them and dumps the
 * visible texts as JSON. A name is parsed into a NamePattern, the open panels are ordered from the
 * topmost down, and the first panel with an acceptable match decides the result. Tap queries
 * accept objects with an active raycast graphic, text queries those with an active Text. Nothing
 * is cached, so each query reflects the scene at that moment.
 */
#include "ui/UiQuery.h"

#include <algorithm>
#include <cctype>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/serial/Json.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEventSystem.h"
#include "ui/BaseLogic.h"
#include "ui/BasePanel.h"
#include "ui/UIPanelManager.h"

namespace sl {
namespace {

struct NamePattern {
  std::vector<std::string> path;  // object names, outermost first; the last is the object's
  int index = 0;                  // "#k"
};

// "Bottom/Item#2" becomes the path {"Bottom", "Item"} with index 2. The suffix counts only if
// digits alone follow the last '#'; "Item#" and "Item#2/Label" keep the '#' as part of the name,
// with index 0.
NamePattern ParseName(const std::string& text) {
  NamePattern p;
  std::string name = text;
  if (auto hash = name.rfind('#'); hash != std::string::npos && hash + 1 < name.size() &&
                                   std::all_of(name.begin() + static_cast<std::ptrdiff_t>(hash) + 1, name.end(),
                                               [](unsigned char c) { return std::isdigit(c) != 0; })) {
    p.index = std::stoi(name.substr(hash + 1));
    name.erase(hash);
  }
  std::size_t start = 0;
  // Runs at least once, so path is never empty; an empty text gives one empty name.
  for (;;) {
    std::size_t slash = name.find('/', start);
    p.path.push_back(name.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return p;
}

// Compares from the object upwards, so a pattern matches the tail of the full path:
// "Bottom/StartBtn" fits "GamePanel/Bottom/StartBtn". Levels cannot be skipped, so
// "GamePanel/StartBtn" does not fit it. The climb may pass above the panel's root.
bool Matches(const GameObject* go, const NamePattern& p) {
  const Transform* t = go->transform();
  for (auto it = p.path.rbegin(); it != p.path.rend(); ++it) {
    if (!t || t->gameObject()->name() != *it) return false;
    t = t->parent();
  }
  return true;
}

// The open panels' root objects, the one drawn on top first: later canvas
// groups above earlier ones, later siblings of a layer above earlier ones.
std::vector<GameObject*> OpenPanelObjectsTopmostFirst() {
  struct Entry {
    GameObject* obj;
    int group;
    int sibling;
    std::size_t opened;
  };
  std::vector<Entry> entries;
  std::vector<Canvas*> groups = Canvas::GroupsInDrawOrder();
  std::vector<PanelType> open = UiQuery::OpenPanels();
  for (std::size_t i = 0; i < open.size(); ++i) {
    BaseLogic* logic = UIPanelManager::Instance()->GetLogic(open[i]);
    if (!logic || !logic->uiPanel) continue;
    GameObject* obj = logic->uiPanel->panelObj.Get();
    if (!obj) continue;
    // Takes the nearest ancestor canvas that is listed in the draw order. A panel without one
    // keeps -1 and sorts below the others.
    int group = -1;
    for (Transform* t = obj->transform()->parent(); t && group < 0; t = t->parent())
      if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->drawsOwnGroup()) {
        auto at = std::find(groups.begin(), groups.end(), c);
        if (at != groups.end()) group = static_cast<int>(at - groups.begin());
      }
    entries.push_back({obj, group, obj->transform()->GetSiblingIndex(), i});
  }
  // Opening order is the last tie-break: with equal group and sibling index, the panel opened
  // later comes first.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.group != b.group) return a.group > b.group;
    if (a.sibling != b.sibling) return a.sibling > b.sibling;
    return a.opened > b.opened;
  });
  std::vector<GameObject*> out;
  for (const Entry& e : entries) out.push_back(e.obj);
  return out;
}

template <typename Accept>
void Collect(GameObject* go, const NamePattern& p, const Accept& accept, std::vector<GameObject*>& out) {
  // An inactive object hides its whole subtree from the search.
  if (!go->activeInHierarchy()) return;
  // The object is added before its children, so "#k" counts from 0 in hierarchy order, parents
  // first.
  if (Matches(go, p) && accept(go)) out.push_back(go);
  for (Transform* child : go->transform()->children()) Collect(child->gameObject(), p, accept, out);
}

Graphic* TapTarget(GameObject* go) {
  for (Graphic* g : go->GetComponents<Graphic>())
    if (g->raycastTarget && g->isActiveAndEnabled()) return g;
  return nullptr;
}

Text* ActiveText(GameObject* go) {
  for (Text* t : go->GetComponents<Text>())
    if (t->isActiveAndEnabled()) return t;
  return nullptr;
}

// The k-th accepted object of the topmost open panel that has any; `count`
// gets how many that panel has.
template <typename Accept>
GameObject* FindInOpenPanels(const NamePattern& p, const Accept& accept, std::size_t* count) {
  *count = 0;
  for (GameObject* panel : OpenPanelObjectsTopmostFirst()) {
    std::vector<GameObject*> found;
    Collect(panel, p, accept, found);
    // Only a panel without any match passes the search down. If the top panel has one "Item",
    // "Item#1" returns null with a count of 1, even when a lower panel has three.
    if (found.empty()) continue;
    *count = found.size();
    return p.index < static_cast<int>(found.size()) ? found[static_cast<std::size_t>(p.index)] : nullptr;
  }
  return nullptr;
}

void DumpTexts(GameObject* go, Json& texts) {
  if (!go->activeInHierarchy()) return;
  for (Text* t : go->GetComponents<Text>())
    if (t->isActiveAndEnabled())
      texts.push_back(Json{{"path", UiQuery::PathOf(go)}, {"name", go->name()}, {"text", t->text}});
  for (Transform* child : go->transform()->children()) DumpTexts(child->gameObject(), texts);
}

}  // namespace

std::vector<PanelType> UiQuery::OpenPanels() {
  // Without a manager the list is empty, so callers that loop over it never reach Instance().
  if (!UIPanelManager::HasInstance()) return {};
  return UIPanelManager::Instance()->OpenOrder();
}

bool UiQuery::IsOpen(PanelType type) {
  std::vector<PanelType> open = OpenPanels();
  return std::find(open.begin(), open.end(), type) != open.end();
}

namespace {
// The tap target `name` names on the open panels, topmost first; none, with
// `error` saying why, when there is none.
GameObject* FindTapObject(const std::string& name, std::string* error) {
  NamePattern p = ParseName(name);
  std::size_t count = 0;
  GameObject* go = FindInOpenPanels(p, [](GameObject* o) { return TapTarget(o) != nullptr; }, &count);
  if (!go && error) {
    // A count above zero means the name matched but its index was too high; zero means no open
    // panel had a match.
    if (count > 0)
      *error = "the widget " + name + " is not there: the topmost panel with one has " + std::to_string(count);
    else
      *error = "the widget " + name + " is not on any open panel";
  }
  return go;
}

// Needs an object that TapTarget accepts, as FindTapObject guarantees. The four corners are
// averaged: (0, 0), (100, 0), (100, 40) and (0, 40) give (50, 20).
Vector2 TapPointOf(GameObject* go) {
  auto corners = TapTarget(go)->ScreenCorners();
  Vector2 centre{0, 0};
  for (const Vector2& c : corners) centre = centre + c;
  return centre * 0.25f;
}
}  // namespace

std::optional<Vector2> UiQuery::FindTapPoint(const std::string& name, std::string* error) {
  GameObject* go = FindTapObject(name, error);
  if (!go) return std::nullopt;
  return TapPointOf(go);
}

bool UiQuery::TapReaches(const std::string& name) {
  GameObject* go = FindTapObject(name, nullptr);
  if (!go) return false;
  // Casts at the same point FindTapPoint would return. The walk up the parents lets a hit on a
  // child, such as a label on a button, count for the widget; a hit on something covering it, or
  // no hit, gives false.
  Graphic* hit = UIEventSystem::Raycast(TapPointOf(go));
  for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
    if (t->gameObject() == go) return true;
  return false;
}

Text* UiQuery::FindText(const std::string& name) {
  NamePattern p = ParseName(name);
  std::size_t count = 0;
  // The count is required by the helper but not used, so a missing text and too high an index both
  // return null.
  GameObject* go = FindInOpenPanels(p, [](GameObject* o) { return ActiveText(o) != nullptr; }, &count);
  return go ? ActiveText(go) : nullptr;
}

// "open" lists panels in the order they were last opened, while "texts" covers the whole scene,
// including active texts outside any panel.
std::string UiQuery::DumpUi() {
  Json open = Json::array();
  for (PanelType t : OpenPanels()) open.push_back(EnumName(t));
  Json texts = Json::array();
  // Roots() lists objects as created; those with a parent are reached from it.
  for (GameObject* root : Scene::Current().Roots())
    if (!root->transform()->parent()) DumpTexts(root, texts);
  Json out{{"open", open}, {"texts", texts}};
  return out.dump(1);
}

std::string UiQuery::PathOf(const GameObject* go) {
  std::vector<const std::string*> names;
  // Collected from the object up to its root, then joined in reverse, so the root comes first.
  // Siblings with the same name get the same path, as no index is added.
  for (const Transform* t = go->transform(); t; t = t->parent()) names.push_back(&t->gameObject()->name());
  std::string path;
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += **it;
  }
  return path;
}

}  // namespace sl
