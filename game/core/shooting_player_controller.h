// ShootingPlayerController: the shooter — rifle, the three cameras (view, gun, sight) and the
// status machine that carries each shot from the first touch to the next round. The same
// component shoots for the human and, on a battle's opponent turn, for the computer.
//
// Lifecycle: Start (first frame) registers nothing new (OnCreate registered the instance),
// reads the player's aim sensitivity (a factor on the drag-to-turn, from PlayerSettings) and
// reduced motion (no chase camera, no slow motion, no zoom swing, a still camera shake),
// mounts the equipped gun under the child "Gun" and the sight on the gun, then ResetPlayer().
// Update per status (nothing while the time scale is 0): Wait -> ToAim on a press not over UI;
// ToAim -> Wait on a release; Aim -> Fire on a release or after aimTime (opponent: aiAimTime);
// Fire -> BulletFly (the chase); BulletFly -> ShowHitPos once the bullet reports; ShowHitPos ->
// LoadBullet after the hit display; LoadBullet -> Wait, a second reset, the game's NextRound.
// The frame routines ToAim and ShowHitPosition run on the engine's routine system; a reset
// stops them. A pointer that was lifted while the game was paused counts as a release on the
// first frame after the pause. No new shot starts once the game has ended.
// Units: degrees for angles and fields of view, game-clock seconds for times, pixels for the
// pointer. Steady aiming and flying frames make no heap allocation. Main thread only.
#pragma once

#include "engine/core/enum_names.h"
#include "engine/core/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "game/core/fire_data.h"
#include "game/foundation/singleton.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

namespace engine {
class AudioSource;
class Camera;
class SceneObject;
}  // namespace engine

namespace game {

class ShootingBullet;
class ShootingGun;
class ShootingRedDot;
class FireRayCaster;

class ShootingPlayerController : public Vok_ComponentSingletonObject<ShootingPlayerController> {
  LONGSHOT_COMPONENT(ShootingPlayerController)

 public:
  enum class PlayerStatus : std::int32_t { Load, Wait, ToAim, Aim, Fire, BulletFly, ShowHitPos, LoadBullet };

  // Chase and hit-display constants.
  static constexpr float kChaseTimeScale = 0.03f;
  static constexpr float kLastBulletTimeScale = 0.01f;
  static constexpr float kRaiseSeconds = 0.7f;
  static constexpr float kAiPauseSeconds = 0.4f;
  static constexpr float kHitHoldSeconds = 1.3f;
  static constexpr float kAimDistance = 200;
  static constexpr float kMissDistance = 100;

  ShootingPlayerController();
  ~ShootingPlayerController() override;

  engine::Event<PlayerStatus> onPlayerStatusChange;
  engine::Event<const FireDataPtr&> onFire;
  engine::Event<> onResetPlayer;

  PlayerStatus status = PlayerStatus::Wait;
  FireDataPtr fireData;
  engine::Ref<ShootingBullet> currentFireBullet;

  // Scene data (on the shooter template).
  engine::Ref<ShootingGun> gunControllerPrefab;
  engine::Ref<ShootingRedDot> redDotPrefab;
  engine::Ref<ShootingBullet> bulletPrefab;
  engine::Ref<engine::AudioSource> breatheAudio;
  engine::Ref<engine::Camera> m_mainCamera;
  engine::Ref<engine::Camera> m_gunCamera;
  engine::Ref<engine::Camera> m_redDotCamera;
  float standardField = 45;
  float maxZoom = 14;
  float aimTime = 20;

  // Run-time state.
  float aiAimTime = 5;
  float aimStartTime = 0;
  bool isRotateView = false;
  glm::vec3 inputMousePosition{0};
  glm::vec3 changeValue{0};
  float rotateViewX = 0;   // degrees, [-40, 40]
  float rotateViewY = 0;   // degrees, [-50, 25]

  void Fields(engine::FieldVisitor& v) override;

  ShootingGun* gunController() const;
  ShootingRedDot* redDot() const;
  engine::SceneObject* gunRoot() const;
  engine::Camera* mainCamera() const;
  engine::Camera* gunCamera() const;
  engine::Camera* redDotCamera() const;
  bool isAIControl() const { return m_isAIControl; }
  bool reducedMotion() const { return reducedMotion_; }
  bool isPlayerControlStatus() const {
    return status == PlayerStatus::Wait || status == PlayerStatus::ToAim || status == PlayerStatus::Aim;
  }
  // Share of the human's aiming time still left: 1 - (now - aimStartTime) / aimTime.
  float getAimValue() const;
  // The zoomed field of view of the equipped sight (maxZoom with the max-zoom booster).
  float zoomFieldOfView() const;

  bool useClearWind() const { return m_useClearWind; }
  void SetUseClearWind(bool value) { m_useClearWind = value; }
  bool useMaxZoom() const { return m_useMaxZoom; }
  void SetUseMaxZoom(bool value) { m_useMaxZoom = value; }
  bool useScoreBouns() const { return m_useScoreBouns; }
  void SetUseScoreBouns(bool value) { m_useScoreBouns = value; }

  void SetStatus(PlayerStatus setStatus);
  void ResetPlayer();
  void Aim();
  void AIAim();
  void Fire();
  void AIFire();
  // Fire solutions: the human's ray along the view bent by the wind, the opponent's drawn ring.
  FireDataPtr GetFrieData();
  FireDataPtr GetBattleFireData();
  std::int32_t GetAIFireRing();
  void RotateView();
  bool PointerOverUI() const;

  // Hit display numbers for an impact at `distance` seen at `currentField` degrees: the target
  // field min(255 / d, current) and the zoom time, never negative.
  struct HitZoom {
    float field = 0;
    float seconds = 0;
  };
  static HitZoom ComputeHitZoom(float currentField, float distance);

 protected:
  void OnCreate() override;
  void Start() override;
  void Update() override;

 private:
  engine::Routine ToAim(bool isAI);
  engine::Routine ShowHitPosition(float waitTime);
  void MountEquipment();
  void BeginChase();
  void ChaseFrame();
  void BeginHitDisplay();
  void AimAtMovingTarget();
  // This frame's release, counting a lift that happened while paused.
  bool pointerReleasedNow() const;
  bool gameAcceptsShots() const;
  void PlayBreathe(bool play);

  engine::Ref<ShootingGun> m_gunController;
  engine::Ref<ShootingRedDot> m_redDot;
  engine::Ref<engine::SceneObject> gunRoot_;
  bool m_isAIControl = false;
  float dragSensitivity_ = 1;  // the player's aim sensitivity, read once per game
  bool reducedMotion_ = false;  // the player's reduced motion, read once per game
  bool m_useClearWind = false;
  bool m_useMaxZoom = false;
  bool m_useScoreBouns = false;
  bool pausedLastFrame_ = false;
  bool releaseAfterPause_ = false;
  std::unique_ptr<FireRayCaster> rayCaster_;
};

}  // namespace game

LONGSHOT_ENUM_NAMES(game::ShootingPlayerController::PlayerStatus,
                    {game::ShootingPlayerController::PlayerStatus::Load, "Load"},
                    {game::ShootingPlayerController::PlayerStatus::Wait, "Wait"},
                    {game::ShootingPlayerController::PlayerStatus::ToAim, "ToAim"},
                    {game::ShootingPlayerController::PlayerStatus::Aim, "Aim"},
                    {game::ShootingPlayerController::PlayerStatus::Fire, "Fire"},
                    {game::ShootingPlayerController::PlayerStatus::BulletFly, "BulletFly"},
                    {game::ShootingPlayerController::PlayerStatus::ShowHitPos, "ShowHitPos"},
                    {game::ShootingPlayerController::PlayerStatus::LoadBullet, "LoadBullet"});
