// A road: a strip from its tower towards a target point in its owner's
// colour that sends one unit every half second while it stands.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace sl {

class ItemPlayer;
class StripRenderer;
class BoxCollider;
class Transform;
enum class PoolType;

class ItemRoad : public Behaviour {
 public:
  int ItemInstanceID = -1;  // the tower it leads to; -1 while dragged
  bool roadState = true;    // false once disposed
  bool AllyState = false;   // the target was of the road's colour when accepted
  int playerColor = -1;
  Handle<ItemRoad> halfRoad;  // the linked road coming the other way

  // The road's forward direction in the world.
  Vector3 DirectionValue() const;
  float RoadLength() const { return roadLength; }
  // The length drawn now (half while linked).
  float DrawnLength() const;
  int PlayerAttack() const { return playerAttack; }
  // Units sent and still tracked.
  const std::vector<Handle<ItemPlayer>>& Players() const { return playerList; }

  void InitRoad(int itemColor, int attackType);
  void UpdatePoint(Vector3 targetPos);
  void UpdateRoadLength(float scale);
  void OnUpdaten();
  void Dispose();
  void DisposeRoadPlayer();
  void DestroyRoadPlayer();

  // The unit kind a road of `attackType` sends for the profile's equipped troop.
  static PoolType UnitPoolType(int attackType, int playerId, int tankId);

 private:
  void SetTilling();
  void GeneratePlayer(int index);
  // playerList[i] while it is still the unit this road sent; none once the
  // pool has sent it out again.
  ItemPlayer* OwnUnit(std::size_t i) const;
  void SetColliderLength(float length);

  Handle<Transform> boneTrans;
  float curTime = 0;
  std::vector<Handle<ItemPlayer>> playerList;
  // The pooled life of each unit of playerList when this road sent it: a
  // unit parked and sent again by another road is no longer this road's.
  std::vector<unsigned> playerLives;
  int playerAttack = -1;
  std::vector<Handle<StripRenderer>> meshRenderArr;
  std::optional<MaterialPropertyBlock> materialPropertyBlock;
  Handle<BoxCollider> roadCollider;
  float roadWidth = 1.5f;
  float roadHeight = 0.01f;
  float roadLength = 1.0f;
  Vector4 tillingVec{1, 1, 0, 0};
};

}  // namespace sl
