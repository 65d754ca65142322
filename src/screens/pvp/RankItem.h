// One row of the settlement's rank list: rank, name and points.
#pragma once

#include <string>

#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sl {

class RankItem {
 public:
  static constexpr const char* kAtlas = "PVP";
  static constexpr const char* kRowSprite = "Rank_Row";
  static constexpr const char* kPlayerRowSprite = "Rank_Self";

  explicit RankItem(Transform* transform);

  Handle<Transform> itemTrans;
  Handle<Text> rankText;        // child "RankText"
  Handle<Text> pointText;       // child "PointNum"
  Handle<Text> playerNameText;  // child "Name"

  // Fills the row. The player's own row (index == playerIndex) ignores the
  // values passed and shows the profile's name, points and rank.
  void UpdateRankItem(int rank, int point, const std::string& name, int index, int playerIndex);

 private:
  Handle<Image> background_;
};

}  // namespace sl
