/*
 * Small helpers the screens share for binding clicks, swapping sprites, toggling buttons and
 * showing profile data. Those that take a widget skip a null one, so a view can pass its handles
 * unchecked.
 */
#include "screens/common/ScreenWidgets.h"

#include "app/Strings.h"
#include "data/ConfigData.h"
#include "data/UserDataManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AtlasManager.h"
#include "services/AudioManager.h"

namespace sl::screens {

void BindClick(Button* button, std::function<void()> handler) {
  if (button) button->onClick.AddListener(std::move(handler));
}

// Does nothing for a button without an image of its own; the sprite is looked up only once there
// is an image to take it.
void SetButtonSprite(Button* button, const std::string& atlas, const std::string& sprite) {
  if (!button) return;
  if (Image* image = button->image()) image->SetSprite(AtlasManager::Instance()->LoadSprite(atlas, sprite));
}

void SetShown(Button* button, bool shown) {
  if (button) button->gameObject()->SetActive(shown);
}

void PlayClick() { AudioManager::Instance()->PlayAudio("UI_Click"); }

void ShowPlayer(Text* name, Image* headIcon) {
  const UserDataManager* user = UserDataManager::Instance();
  ConfigData* config = ConfigData::Instance();
  // The name goes by its table id, not as text, so it can be shown in another language.
  ShowPlayerName(name, user->PlayerNameId());
  if (headIcon) headIcon->SetSprite(AtlasManager::Instance()->LoadSprite("Head", config->GetHeadIcon(user->HeadID())));
}

void ShowLevelLabel(Text* text, int level) {
  if (text) text->SetKey("level.label", {std::to_string(level)});
}

void ShowPlayerName(Text* text, int nameId) {
  if (!text) return;
  // The table's lookup logs an id it lacks.
  if (ConfigData::Instance()->GetPlayerNameByID(nameId).empty()) {
    text->SetText("");
    return;
  }
  // Reached only for a row with a name, so the key built from sheet, id and column has a text
  // behind it.
  text->SetKey(Strings::TableKey(PlayerRandomName::kExcelInfo.Sheet, nameId, "name"));
}

}  // namespace sl::screens
