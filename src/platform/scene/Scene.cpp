/*
 * Destruction here happens in two stages. DestroyImmediate, or ProcessDestroyQueue for entries
 * queued by Destroy, runs the callbacks, clears the liveness token and takes the object out of the
 * hierarchy, while its memory moves to a graveyard list. CollectGarbage later compacts the frame
 * loop's lists and frees that memory, so raw pointers held by running code stay readable in
 * between. Callbacks go through Invoke, so one that throws is logged and the teardown carries on.
 */
#include "platform/scene/Scene.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace sl {

Scene& Scene::Current() {
  static Scene scene;
  return scene;
}

std::size_t Scene::ObjectCount() const { return objects_.size(); }

GameObject* Scene::Adopt(std::unique_ptr<GameObject> obj) {
  GameObject* raw = obj.get();
  objects_.push_back(std::move(obj));
  return raw;
}

void Scene::AddRoot(GameObject* go) { roots_.push_back(go); }

void Scene::RemoveRoot(GameObject* go) {
  roots_.erase(std::remove(roots_.begin(), roots_.end(), go), roots_.end());
}

// creationOrder_ keeps counting up, while orderIndex_ is the current slot in ordered_ and is
// rewritten on compaction. If the third of five components is destroyed and collected, the fifth
// keeps creation order 4 but moves to slot 3.
void Scene::RegisterComponent(Component* c) {
  c->creationOrder_ = nextOrder_++;
  c->orderIndex_ = ordered_.size();
  ordered_.push_back(c);
  for (auto& list : passes_) list.push_back(c);
  unstarted_.push_back(c);
}

void Scene::Invoke(Component* c, void (Component::*callback)()) {
  Guarded([&] { (c->*callback)(); });
}

void Scene::LogCallbackException(const char* what) {
  Log::Exception(what ? std::string(what) : std::string("unknown exception in a component callback"));
}

void Scene::Destroy(Object* obj, float delaySeconds) {
  if (!obj || !obj->IsAlive()) return;
  Scene& s = Current();
  // The entry holds the token, not the object, so it can outlive the object. A negative delay
  // counts as 0.
  s.pending_.push_back({obj->Token(), Time::time() + std::max(0.0f, delaySeconds)});
}

void Scene::DestroyImmediate(Object* obj) {
  if (!obj || !obj->IsAlive()) return;
  Scene& s = Current();
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    s.DestroyObjectNow(go);
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    // A transform goes only with its object.
    if (dynamic_cast<Transform*>(c)) {
      s.DestroyObjectNow(c->gameObject());
    } else {
      s.DestroyComponentNow(c);
    }
  }
}

void Scene::DestroyComponentNow(Component* c) {
  if (c->destroyed_) return;
  // Set before the callbacks, so a callback that destroys the same component again returns at
  // once.
  c->destroyed_ = true;
  // Searches skip it from now on, callbacks below included.
  if (c->gameObject_) c->gameObject_->MarkSubtreeChanged();
  if (c->enabledNotified_) {
    c->enabledNotified_ = false;
    Invoke(c, &Component::OnDisable);
  }
  if (c->awoken_) Invoke(c, &Component::OnDestroy);
  // Cleared only after the callbacks, so handles to the component still work inside them.
  c->MarkDestroyed();
  // The slot is emptied, not erased: erasing would shift the entries under a running walk and make
  // the other indices wrong.
  if (c->orderIndex_ < ordered_.size() && ordered_[c->orderIndex_] == c) ordered_[c->orderIndex_] = nullptr;
  dirtyOrder_ = true;
  // Move ownership to the graveyard unless the whole object is going.
  GameObject* go = c->gameObject_;
  // When the whole object goes, its components stay in components_, because DestroyObjectNow is
  // iterating over that list.
  if (go && !go->destroyed_) {
    auto& comps = go->components_;
    for (auto ci = comps.begin(); ci != comps.end(); ++ci) {
      if (ci->get() == c) {
        deadComponents_.push_back(std::move(*ci));
        comps.erase(ci);
        break;
      }
    }
  }
}

void Scene::DestroyObjectNow(GameObject* go) {
  if (go->destroyed_) return;
  // Disable callbacks see the object still in place.
  if (go->activeInHierarchy()) {
    for (auto& c : go->components_)
      if (c->enabledNotified_) {
        // Cleared first, so DestroyComponentNow does not send OnDisable a second time.
        c->enabledNotified_ = false;
        Invoke(c.get(), &Component::OnDisable);
      }
  }
  go->destroyed_ = true;
  // A copy, because each child erases itself from the parent's list as it detaches.
  std::vector<Transform*> kids = go->transform_->children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) DestroyObjectNow((*it)->gameObject());
  for (auto& c : go->components_) DestroyComponentNow(c.get());
  go->transform_->DetachFromParent();
  RemoveRoot(go);
  go->MarkDestroyed();
  for (auto it = objects_.begin(); it != objects_.end(); ++it) {
    if (it->get() == go) {
      deadObjects_.push_back(std::move(*it));
      objects_.erase(it);
      break;
    }
  }
}

void Scene::ProcessDestroyQueue(float gameTime) {
  if (pending_.empty()) return;
  // Destructions may queue more; those wait for the next frame.
  std::vector<Pending> due;
  std::vector<Pending> later;
  // With gameTime 10, an entry due at 9.5 runs now and one due at 12 stays queued.
  for (auto& p : pending_) (p.due <= gameTime ? due : later).push_back(std::move(p));
  pending_ = std::move(later);
  // The token is empty if the object was queued twice or went with its parent earlier in this
  // batch.
  for (auto& p : due)
    if (*p.token) DestroyImmediate(*p.token);
}

void Scene::CollectGarbage() {
  if (dirtyOrder_) {
    ordered_.erase(std::remove(ordered_.begin(), ordered_.end(), nullptr), ordered_.end());
    for (std::size_t i = 0; i < ordered_.size(); ++i) ordered_[i]->orderIndex_ = i;
    // The frame loop's lists still hold the destroyed: drop them before
    // their memory goes.
    auto dead = [](const Component* c) { return c->destroyed_; };
    for (auto& list : passes_) list.erase(std::remove_if(list.begin(), list.end(), dead), list.end());
    unstarted_.erase(std::remove_if(unstarted_.begin(), unstarted_.end(), dead), unstarted_.end());
    dirtyOrder_ = false;
  }
  deadComponents_.clear();
  deadObjects_.clear();
}

void Scene::Clear(bool everything) {
  // A copy, because RemoveRoot edits roots_ during the loop.
  std::vector<GameObject*> roots = roots_;
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
    if (everything || !(*it)->IsPersistent()) DestroyObjectNow(*it);
  }
  pending_.clear();
  CollectGarbage();
  if (everything) nextOrder_ = 0;
}

}  // namespace sl
