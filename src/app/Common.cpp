/*
 * Holds the game's run-time values and scene bindings, and takes the app from a loaded scene to
 * the loading screen. OnAwaken comes first: it looks up the scene objects by path, keeps them as
 * handles, then sets the app-wide options and fits the UI and camera to the screen. OnStarten then
 * starts the services in a fixed order and opens the first panel. Other code reads the bindings
 * through the accessors, which resolve their handle at each call. The plain values are writable
 * from anywhere and return to their defaults on an engine reset.
 */
#include "app/Common.h"

#include "BuildSettings.h"
#include "app/MonoUpdateManager.h"
#include "app/Strings.h"
#include "battle/GameCtrl.h"
#include "data/ConfigData.h"
#include "data/ConfigManager.h"
#include "platform/app/Application.h"
#include "platform/app/Screen.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasScaler.h"
#include "services/AssetBundleManager.h"
#include "services/AudioManager.h"
#include "services/OwnerPalette.h"
#include "ui/UIPanelManager.h"

namespace sl {

// These two strings are built during static initialisation, so the initialisers of globals in
// other source files cannot count on them being ready.
const std::string Common::StrKey = build::kDesKey;
const std::string Common::StrIV = build::kDesIv;

// Each starting value from here to AspectRatio is repeated in ResetRunTimeValues; change both
// together, or a reset engine will start differently from a fresh process.
float Common::MaxDistance = 5000.0f;
Vector3 Common::HidePos{5000.0f, 5000.0f, 5000.0f};
Vector2 Common::HideUIPos{5000.0f, 5000.0f};
float Common::DisValue = 4.0f;
float Common::Half = 0.5f;
float Common::ItemSpeed = 15.0f;
float Common::IntervalTime = 8.0f;
bool Common::LaunchState = false;
bool Common::GameStart = false;
int Common::AdditionalAttack = 0;
float Common::AspectRatio = 1.0f;

// Only OnAwaken writes the handles. ResetRunTimeValues leaves them alone, so after a reset they
// are bound afresh only when OnAwaken runs again.
Handle<GameObject> Common::mainGameObject_, Common::firstLayerObj_, Common::secondLayerObj_,
    Common::thirdLayerObj_, Common::rankLayerObj_;
Handle<Transform> Common::levelSceneTrans_, Common::levelTowerTrans_, Common::levelPlayerTrans_,
    Common::levelEffectTrans_, Common::levelBlockTrans_, Common::playerTrans_;
Handle<Camera> Common::gameCamera_, Common::uiCamera_, Common::playerCamera_;
Handle<AudioSource> Common::bgAudioSource_, Common::audioClipSource_, Common::clipAudioSource_;

SL_ON_ENGINE_RESET([] { Common::ResetRunTimeValues(); });

GameObject* Common::MainGameObject() { return mainGameObject_.Get(); }
GameObject* Common::FirstLayerObj() { return firstLayerObj_.Get(); }
GameObject* Common::SecondLayerObj() { return secondLayerObj_.Get(); }
GameObject* Common::ThirdLayerObj() { return thirdLayerObj_.Get(); }
GameObject* Common::RankLayerObj() { return rankLayerObj_.Get(); }
Transform* Common::LevelSceneTrans() { return levelSceneTrans_.Get(); }
Transform* Common::LevelTowerTrans() { return levelTowerTrans_.Get(); }
Transform* Common::LevelPlayerTrans() { return levelPlayerTrans_.Get(); }
Transform* Common::LevelEffectTrans() { return levelEffectTrans_.Get(); }
Transform* Common::LevelBlockTrans() { return levelBlockTrans_.Get(); }
Transform* Common::PlayerTrans() { return playerTrans_.Get(); }
Camera* Common::PlayerCamera() { return playerCamera_.Get(); }
Camera* Common::GameCamera() { return gameCamera_.Get(); }
Camera* Common::UICamera() { return uiCamera_.Get(); }
AudioSource* Common::BGAudioSource() { return bgAudioSource_.Get(); }
AudioSource* Common::AudioClipSource() { return audioClipSource_.Get(); }
AudioSource* Common::ClipAudioSource() { return clipAudioSource_.Get(); }

void Common::ResetRunTimeValues() {
  MaxDistance = 5000.0f;
  HidePos = {5000.0f, 5000.0f, 5000.0f};
  HideUIPos = {5000.0f, 5000.0f};
  DisValue = 4.0f;
  Half = 0.5f;
  ItemSpeed = 15.0f;
  IntervalTime = 8.0f;
  LaunchState = false;
  GameStart = false;
  AdditionalAttack = 0;
  AspectRatio = 1.0f;
}

namespace {
GameObject* FindObject(const char* path) { return GameObject::Find(path); }
Transform* FindTransform(const char* path) {
  GameObject* go = GameObject::Find(path);
  return go ? go->transform() : nullptr;
}
// Gives null both when the path finds no object and when the object lacks the component, so a
// caller cannot tell the two apart.
template <typename T>
T* FindComponent(const char* path) {
  GameObject* go = GameObject::Find(path);
  return go ? go->GetComponent<T>() : nullptr;
}
}  // namespace

void Common::OnAwaken() {
  // Before any panel is built, so every text starts in the player's language.
  Strings::ApplySavedLanguage();
  // The scene is authored with every one of these paths.
  mainGameObject_ = FindObject("Game");
  firstLayerObj_ = FindObject("Game/UIRoot/FirstLayer");
  secondLayerObj_ = FindObject("Game/UIRoot/SecondLayer");
  thirdLayerObj_ = FindObject("Game/UIRoot/ThirdLayer");
  rankLayerObj_ = FindObject("Game/UIRoot/RankLayer");
  levelSceneTrans_ = FindTransform("Game/Level/Scene");
  levelTowerTrans_ = FindTransform("Game/Level/Tower");
  levelPlayerTrans_ = FindTransform("Game/Level/Player");
  levelEffectTrans_ = FindTransform("Game/Level/Effect");
  levelBlockTrans_ = FindTransform("Game/Level/Block");
  playerTrans_ = FindTransform("Game/Player");
  gameCamera_ = FindComponent<Camera>("Game/Main Camera");
  uiCamera_ = FindComponent<Camera>("Game/UIRoot/UICamera");
  playerCamera_ = FindComponent<Camera>("Game/PlayerCamera");
  bgAudioSource_ = FindComponent<AudioSource>("Game/Audio/BGMSource");
  audioClipSource_ = FindComponent<AudioSource>("Game/Audio/AudioSource");
  // The same path as the line before, so both accessors lead to one component: a change made
  // through one shows through the other.
  clipAudioSource_ = FindComponent<AudioSource>("Game/Audio/AudioSource");
  AppInit();
}

// Has to follow the lookups in OnAwaken, because InitParam works on the bound layers and camera.
// With those unbound it would skip them silently and still set AspectRatio.
void Common::AppInit() {
  Application::SetRunInBackground(true);
  Screen::SetSleepTimeout(Screen::kNeverSleep);
  Input::SetMultiTouchEnabled(false);
  Application::SetTargetFrameRate(90);
  InitParam();
}

void Common::InitParam() {
  float a = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
  const float nineBySixteen = 0.5625f;
  // The whole weight goes to one side: 1 for screens at least as wide as 9:16, 0 for narrower
  // ones. The rank layer is not in the loop below, so its scaler is not touched here.
  float match = a >= nineBySixteen ? 1.0f : 0.0f;
  for (GameObject* layer : {FirstLayerObj(), SecondLayerObj(), ThirdLayerObj()}) {
    if (!layer) continue;
    if (auto* scaler = layer->GetComponent<CanvasScaler>()) scaler->matchWidthOrHeight = match;
  }
  // The larger ratio is divided by the smaller, so the result is never below 1. A 720 by 1560
  // screen gives a = 0.4615 and a factor of about 1.22; 1200 by 1600 gives 0.75 and about 1.33;
  // exact 9:16 gives 1.
  AspectRatio = a >= nineBySixteen ? a / nineBySixteen : nineBySixteen / a;
  // Multiplies the size the camera already has, so a second run on the same camera would widen the
  // view again.
  if (Camera* cam = GameCamera()) cam->orthographicSize *= AspectRatio;
}

void Common::OnStarten() {
  // The long-lived services, in this order; later ones find the earlier.
  MonoUpdateManager::Instance()->Startup();
  ConfigManager::Instance()->StartUp();
  AssetBundleManager::Instance()->StartUp();
  // Its creation starts loading the seven tables through the download runner.
  ConfigData::Instance()->StartUp();
  // Registers its per-frame callback with the hub.
  GameCtrl::Instance()->StartUp();
  // The scene started the music; a player who switched it off hears none.
  AudioManager::Instance()->ApplyMusicSetting();
  // Owner colours as this device's player chose them.
  OwnerPalette::Apply();
  // Last, the loading screen takes over.
  UIPanelManager::Instance()->OpenPanel(PanelType::LoadingPanel);
}

void Common::OnApplicationPausen(bool) {}
void Common::OnDestroyen() {}

void Common::OnHandleShowCallBack(const std::map<std::string, std::any>& dic) {
  // Both keys must be present; their values are not looked at. The flag is assigned on every call,
  // so a later call lacking either key turns it off again.
  LaunchState = dic.count("launch_from") > 0 && dic.count("location") > 0;
}

}  // namespace sl
