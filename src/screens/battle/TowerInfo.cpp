/*
 * Shows one tower's troops, owner and road slots in a widget group built from a template. The
 * constructor finds the parts and passes its data to UpdateTower, which every later change also
 * goes through. UpdateTower compares the new data with lastBlood_ and emblemOwner to detect a hit,
 * then refreshes the emblem, count, pips and position. The animations hold handles to the widgets,
 * not the read-out itself.
 */
#include "screens/battle/TowerInfo.h"

#include <string>

#include "app/Common.h"
#include "app/GameTools.h"
#include "app/Strings.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "services/AtlasManager.h"

namespace sl {

namespace {
constexpr const char* kTemplate = "Panel/TowerInfo";
constexpr const char* kAtlas = "Game";
constexpr float kPopScale = 1.5f;
constexpr float kPipY = -40.0f;
constexpr float kFlashSeconds = 0.35f;
constexpr float kHaloAlpha = 0.9f;
const Color kHitText{1.0f, 0.55f, 0.35f, 1.0f};

// A raw image of the read-out showing one sprite of the atlas as a whole;
// none when the child is missing. Raw images, so that they are not taken
// for pips.
RawImage* DressRaw(Transform* root, const char* child, const std::string& sprite) {
  Transform* t = root->Find(child);
  RawImage* raw = t ? t->gameObject()->GetComponent<RawImage>() : nullptr;
  if (!raw) return nullptr;
  // If the sprite cannot be loaded, the image keeps the texture it had.
  if (auto s = AtlasManager::Instance()->LoadSprite(kAtlas, sprite)) {
    raw->texture = s->texture;
    raw->uvRect = s->uv;
  }
  return raw;
}

// The images of the root and of its active descendants, in hierarchy order.
// Read from the objects' own flags: the HUD may be hidden while it builds one.
void CollectPips(GameObject* obj, std::vector<Handle<Image>>& out) {
  // The root's own image comes first. The order matters, because SetPointState treats the position
  // in this list as the slot number.
  for (Image* img : obj->GetComponents<Image>()) out.emplace_back(img);
  Transform* t = obj->transform();
  for (int i = 0; i < t->childCount(); ++i) {
    GameObject* child = t->GetChild(i)->gameObject();
    if (child->activeSelf()) CollectPips(child, out);
  }
}
}  // namespace

TowerInfo::TowerInfo(const TowerData& towerData, Transform* parentTrans) {
  scaleTime = 0.1f;
  GameObject* root = GameTools::ResourceLoad(kTemplate, parentTrans);
  // The handles stay empty, and later updates skip the missing widgets.
  if (!root) return;  // the load has said what is missing
  infoTrans = root->transform();
  if (Transform* text = root->transform()->Find("Text")) {
    towerBloodTrans = text;
    towerBloodText = text->gameObject()->GetComponent<Text>();
  }
  CollectPips(root, pointArr);
  DressRaw(root->transform(), "Bg", "Info_Bg");
  halo = DressRaw(root->transform(), "Halo", "Glow");
  emblem = DressRaw(root->transform(), "Emblem", "Emblem_" + std::to_string(towerData.color));
  UpdateTower(towerData);
}

void TowerInfo::UpdateTower(const TowerData& towerData) {
  // Troops only fall to a hit (a capture is a hit too): flash.
  bool hit = lastBlood_ >= 0 && (towerData.color != emblemOwner || towerData.blood < lastBlood_);
  lastBlood_ = towerData.blood;
  ShowOwner(towerData.color);
  if (hit) FlashHit();
  if (Text* text = towerBloodText.Get()) {
    // A full tower shows the word from the string table and does not pop.
    if (towerData.blood >= Common::MaxBlood) {
      text->SetKey("hud.max");
    } else {
      text->SetText(std::to_string(towerData.blood));
      if (Transform* t = towerBloodTrans.Get()) {
        // Ends a pop still in progress, so that quick changes do not leave two tweens pulling at
        // the scale.
        Tweens::KillAll(t->gameObject());
        float half = scaleTime;
        // Growing and shrinking take scaleTime each, 0.2 seconds together at the default. The
        // handle is checked again because the text may be gone by the second half.
        Tweens::Scale(t, kPopScale, half).OnComplete([h = Handle<Transform>(t), half] {
          if (Transform* back = h.Get()) Tweens::Scale(back, 1.0f, half);
        });
      }
    }
  }
  SetPointState(towerData.length, towerData.level);
  towerInstanceId = towerData.instanceID;
  FollowTower(towerData.pos);
}

// Shows as many pips as the tower has slots and lights the used ones. With limit 3 and length 1,
// the pips stand at x -30, 0 and 30 and only the first is lit.
void TowerInfo::SetPointState(int length, int limit) {
  auto* atlas = AtlasManager::Instance();
  auto lit = atlas->LoadSprite(kAtlas, "Mark_a");
  auto unlit = atlas->LoadSprite(kAtlas, "Mark_b");
  for (std::size_t i = 0; i < pointArr.size(); ++i) {
    Image* pip = pointArr[i].Get();
    if (!pip) continue;
    int index = static_cast<int>(i);
    pip->SetEnabled(index < limit);
    pip->SetSprite(length == limit || index < length ? lit : unlit);
  }
  static const Vector2 kOne[] = {{0, kPipY}};
  static const Vector2 kTwo[] = {{-15, kPipY}, {15, kPipY}};
  static const Vector2 kThree[] = {{-30, kPipY}, {0, kPipY}, {30, kPipY}};
  // Any limit other than 1 or 2 uses the three-pip layout.
  const Vector2* places = limit == 1 ? kOne : limit == 2 ? kTwo : kThree;
  std::size_t count = limit == 1 ? 1 : limit == 2 ? 2 : 3;
  for (std::size_t i = 0; i < count && i < pointArr.size(); ++i)
    if (Image* pip = pointArr[i].Get())
      if (RectTransform* rect = pip->rectTransform()) rect->SetAnchoredPosition(places[i]);
}

// Goes from world to screen with the battle camera, then from screen to the UI camera's space. It
// runs only as part of UpdateTower, so the read-out moves when new data arrives, not every frame.
void TowerInfo::FollowTower(Vector3 pos) {
  Transform* t = infoTrans.Get();
  Camera* world = Camera::main();
  Camera* ui = Common::UICamera();
  if (!t || !world || !ui) return;
  Vector3 screen = world->WorldToScreenPoint(pos);
  t->SetPosition(ui->ScreenToWorldPoint(screen));
}

void TowerInfo::ShowOwner(int color) {
  RawImage* raw = emblem.Get();
  if (!raw) return;
  // Every time: the player may have switched the palette meanwhile.
  raw->color = TeamColor(color);
  // The tint above is cheap to repeat, but the sprite is loaded only when the owner changes.
  if (color == emblemOwner) return;
  emblemOwner = color;
  if (Transform* root = infoTrans.Get()) DressRaw(root, "Emblem", "Emblem_" + std::to_string(color));
}

void TowerInfo::FlashHit() {
  RawImage* glow = halo.Get();
  Text* text = towerBloodText.Get();
  // A new hit restarts the flash at full strength instead of running beside the old one.
  if (flash_) flash_.Kill();
  Handle<RawImage> g = glow;
  Handle<Text> t = text;
  // The value falls from 1 to 0. At 0.5 the halo's alpha is 0.45 and the text is halfway between
  // the hit colour and white; at 0 the halo is invisible and the text white.
  flash_ = Tweens::Counter(1.0f, 0.0f, kFlashSeconds, [g, t](float v) {
    if (RawImage* r = g.Get()) r->color.a = kHaloAlpha * v;
    if (Text* x = t.Get()) x->color = Color::Lerp(Color::White(), kHitText, v);
  });
}

}  // namespace sl
