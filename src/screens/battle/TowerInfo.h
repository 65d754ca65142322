// One tower's read-out on the battle HUD: its troop count (or "Max") and a
// pip per road slot, kept over the tower on screen.
#pragma once

#include <vector>

#include "battle/TowerData.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tween.h"

namespace sl {

class Image;
class RawImage;
class Text;
class Transform;

class TowerInfo {
 public:
  // Builds the read-out from "Panel/TowerInfo" under `parentTrans` and shows `towerData`.
  TowerInfo(const TowerData& towerData, Transform* parentTrans);
  TowerInfo(const TowerInfo&) = delete;
  TowerInfo& operator=(const TowerInfo&) = delete;

  void UpdateTower(const TowerData& towerData);

  Handle<Transform> infoTrans;
  int towerInstanceId = 0;
  Handle<Text> towerBloodText;
  Handle<Transform> towerBloodTrans;
  // Every image of the read-out is a road-slot pip (its backing is a raw image for that reason).
  std::vector<Handle<Image>> pointArr;
  float scaleTime = 0.1f;
  // The owner's emblem beside the count: a shape as well as a colour.
  Handle<RawImage> emblem;
  // The glow behind the read-out that flashes when a hit changes the troops.
  Handle<RawImage> halo;
  // Which emblem shows now (the owner's colour index), -1 before the first.
  int emblemOwner = -1;

 private:
  void SetPointState(int length, int limit);
  void FollowTower(Vector3 pos);
  void ShowOwner(int color);
  void FlashHit();

  int lastBlood_ = -1;
  Tween flash_;
};

}  // namespace sl
