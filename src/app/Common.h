// The game's shared constants, run-time values and fixed scene bindings,
// and the start-up sequence.
#pragma once

#include <any>
#include <map>
#include <string>

#include "platform/core/Math.h"
#include "platform/scene/Object.h"

namespace sl {

// Forward declarations are enough, as this header uses these types only through pointers and
// handles; a source file that calls into them includes their own headers.
class GameObject;
class Transform;
class Camera;
class AudioSource;

class Common {
 public:
  // Constants ---------------------------------------------------------------
  static const std::string StrKey;  // the cipher key (a build setting)
  static const std::string StrIV;   // the cipher vector (a build setting)
  static constexpr float OpenPanelTime = 0.3f;
  static constexpr float ClosePanelTime = 0.2f;
  static constexpr float PlayTweenerTime = 0.2f;
  static constexpr float LineHeight = 0.1f;
  static constexpr float ItemRate = 0.5f;
  static constexpr float DragLimit = 2.0f;
  static constexpr float RayDistance = 100.0f;
  static constexpr int TowerNum = 3;
  static constexpr int MaxBlood = 64;
  static constexpr float UpgradTime = 3.0f;
  static constexpr float AttackTime = 4.0f;
  static constexpr int TEN = 10;
  static constexpr float ArrowSpeed = 180.0f;
  static constexpr float ArrowHeightScale = 5.0f;
  static constexpr float ArrowArea = 10.0f;
  static constexpr int Twenty = 20;
  static constexpr int Five = 5;
  static constexpr int OneThousand = 1000;
  static constexpr int MaxLevel = 120;
  static constexpr int PVPLV = 5;

  // Run-time values ---------------------------------------------------------
  static float MaxDistance;
  static Vector3 HidePos;
  static Vector2 HideUIPos;
  static float DisValue;
  static float Half;
  static float ItemSpeed;
  static float IntervalTime;
  static bool LaunchState;
  // The loading screen has handed over (LoadingPanel::GameStart, the name the
  // screens use): the splash advertisement shows only before that.
  static bool GameStart;
  static int AdditionalAttack;
  // How far the screen's shape is from 9:16, as a factor of 1 or more; InitParam computes it, and
  // exactly 9:16 gives 1.
  static float AspectRatio;

  // Scene bindings (set once by OnAwaken) -----------------------------------
  static GameObject* MainGameObject();
  // Like the other bindings, null before OnAwaken or when the scene lacks the path, so check
  // before use.
  static GameObject* FirstLayerObj();
  static GameObject* SecondLayerObj();
  static GameObject* ThirdLayerObj();
  static GameObject* RankLayerObj();
  static Transform* LevelSceneTrans();
  static Transform* LevelTowerTrans();
  static Transform* LevelPlayerTrans();
  static Transform* LevelEffectTrans();
  static Transform* LevelBlockTrans();
  static Transform* PlayerTrans();
  static Camera* GameCamera();
  static Camera* UICamera();
  static Camera* PlayerCamera();  // draws the troop preview under PlayerTrans
  static AudioSource* BGAudioSource();
  static AudioSource* AudioClipSource();
  static AudioSource* ClipAudioSource();

  // Lifecycle relays of the root component --------------------------------
  static void OnAwaken();
  // Call after OnAwaken, which sets the application up and binds the scene.
  static void OnStarten();
  static void OnApplicationPausen(bool state);
  static void OnDestroyen();
  static void OnHandleShowCallBack(const std::map<std::string, std::any>& dic);

  // Back to the values of a fresh process (engine reset).
  static void ResetRunTimeValues();

 private:
  static void AppInit();
  // Meant for one run per bound game camera, since it multiplies the camera's size.
  static void InitParam();

  // Handles, not owning pointers: the objects belong to the scene. Fetch through the getter each
  // time instead of storing the raw pointer, which can outlive its object.
  static Handle<GameObject> mainGameObject_, firstLayerObj_, secondLayerObj_, thirdLayerObj_, rankLayerObj_;
  static Handle<Transform> levelSceneTrans_, levelTowerTrans_, levelPlayerTrans_, levelEffectTrans_,
      levelBlockTrans_, playerTrans_;
  static Handle<Camera> gameCamera_, uiCamera_, playerCamera_;
  static Handle<AudioSource> bgAudioSource_, audioClipSource_, clipAudioSource_;
};

}  // namespace sl
