/*
 * Looks up the row's texts and background once, when the row is built, and writes them on each
 * update. A text that is not found is logged then and held as an empty handle, which the null
 * tests in the update skip, so the rest of the row still fills.
 */
#include "screens/pvp/RankItem.h"

#include "data/ConfigData.h"
#include "data/UserDataManager.h"
#include "screens/common/ScreenWidgets.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "services/AtlasManager.h"

namespace sl {

namespace {
Handle<Text> ChildText(Transform* row, const char* name) {
  Transform* child = row->Find(name);
  Text* text = child ? child->gameObject()->GetComponent<Text>() : nullptr;
  if (!text) Log::Error(std::string("the rank row has no text ") + name);
  return text;
}
}  // namespace

RankItem::RankItem(Transform* transform)
    : itemTrans(transform),
      rankText(ChildText(transform, "RankText")),
      pointText(ChildText(transform, "PointNum")),
      playerNameText(ChildText(transform, "Name")),
      background_(transform->gameObject()->GetComponent<Image>()) {}

// Rank and points of the player's row are read from the profile at call time. They must be written
// there before this call, or the row shows the old ones.
void RankItem::UpdateRankItem(int rank, int point, const std::string& name, int index, int playerIndex) {
  const bool player = index == playerIndex;
  if (player) {
    UserDataManager* user = UserDataManager::Instance();
    rank = user->PlayerRank();
    point = user->PointNum();
  }
  if (player) screens::ShowPlayerName(playerNameText.Get(), UserDataManager::Instance()->PlayerNameId());
  else if (playerNameText) playerNameText->SetText(name);
  if (rankText) rankText->SetText(std::to_string(rank));
  if (pointText) pointText->SetText(std::to_string(point));
  if (background_) background_->SetSprite(AtlasManager::Instance()->LoadSprite(kAtlas, player ? kPlayerRowSprite : kRowSprite));
}

}  // namespace sl
