/*
 * Takes a shot from raising the gun to showing the hit as a state machine: Update acts on the
 * current status, routines wait out the timed parts, and SetStatus does the work of entering a
 * status. The path runs Wait, ToAim, Aim, Fire, BulletFly, ShowHitPos, LoadBullet and back to
 * Wait. A press starts it for the human and AIAim for the opponent, both through the ToAim
 * routine. ResetPlayer is the common way back to rest, and the game is asked for the next round
 * only after it.
 */
#include "game/core/shooting_player_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"
#include "game/anim/vok_tween_runtime.h"
#include "game/core/camera_shake.h"
#include "game/core/fire_ray.h"
#include "game/core/game_controller.h"
#include "game/core/gun_to_aim_tween.h"
#include "game/core/shooting_gun.h"
#include "game/progress/game_level.h"
#include "game/settings/player_settings.h"
#include "game/targets/shooting_bullet.h"
#include "game/targets/shooting_red_dot.h"
#include "game/targets/shooting_target_setting.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace game {

namespace {

using PlayerStatus = ShootingPlayerController::PlayerStatus;

constexpr float kViewLimitX = 40;
// Pitch in degrees, with up negative, so the up limit is the lower bound of the clamp.
constexpr float kViewDownLimit = 25;
constexpr float kViewUpLimit = -50;
// Drags are scaled as if the screen were this wide, so the same share of any screen counts the
// same: 200 px on a width of 1024 count as 100.
constexpr float kDragReferenceWidth = 512;
constexpr float kDragGain = 0.2f;
constexpr float kTurnGain = 0.3f;
constexpr float kChaseSpeed = 25;
// Where the chasing camera rides relative to the bullet (world units, left and up): the start
// of a chase sits on the same line, so the camera does not swerve.
const glm::vec3 kChaseViewOffset(-0.3f, 0.3f, 0);
constexpr float kTimeScaleRamp = 2.5f;
constexpr float kHitZoomFactor = 255;
constexpr float kHitZoomSpeed = 150;  // degrees of field of view per second

// A null component gives a null runtime, which StopRuntime and PlayRuntime accept, so missing
// cameras need no check at the calls.
Vok_TweenRuntime* RuntimeOf(const engine::Component* component) {
  return component ? component->gameObject()->GetComponent<Vok_TweenRuntime>() : nullptr;
}

void StopRuntime(Vok_TweenRuntime* runtime) {
  if (runtime) runtime->SetEnabled(false);
}

void PlayRuntime(Vok_TweenRuntime* runtime) {
  if (runtime) runtime->Play();
}

}  // namespace

// The unique_ptr needs the complete FireRayCaster type to destroy it, so constructor and
// destructor are defined here rather than inline.
ShootingPlayerController::ShootingPlayerController() : rayCaster_(std::make_unique<FireRayCaster>()) {}
ShootingPlayerController::~ShootingPlayerController() = default;

void ShootingPlayerController::Fields(engine::FieldVisitor& v) {
  v.Field("gunControllerPrefab", gunControllerPrefab);
  v.Field("redDotPrefab", redDotPrefab);
  v.Field("bulletPrefab", bulletPrefab);
  v.Field("breatheAudio", breatheAudio);
  v.Field("m_mainCamera", m_mainCamera);
  v.Field("m_gunCamera", m_gunCamera);
  v.Field("m_redDotCamera", m_redDotCamera);
  v.Field("standardField", standardField);
  v.Field("maxZoom", maxZoom);
  v.Field("aimTime", aimTime);
}

ShootingGun* ShootingPlayerController::gunController() const { return m_gunController.get(); }
ShootingRedDot* ShootingPlayerController::redDot() const { return m_redDot.get(); }
engine::SceneObject* ShootingPlayerController::gunRoot() const { return gunRoot_.get(); }
engine::Camera* ShootingPlayerController::mainCamera() const { return m_mainCamera.get(); }
engine::Camera* ShootingPlayerController::gunCamera() const { return m_gunCamera.get(); }
engine::Camera* ShootingPlayerController::redDotCamera() const { return m_redDotCamera.get(); }

// The share of the aiming time still left: 3 s into an aimTime of 4 s it is 0.25. It is not
// clamped and turns negative once the time is over.
float ShootingPlayerController::getAimValue() const {
  const float now = world() ? world()->clock().time() : 0.0f;
  return aimTime > 0 ? 1.0f - (now - aimStartTime) / aimTime : 0.0f;
}

// maxZoom is a field of view, not a factor. The sight's zoom is a percentage of the way from
// standardField to it: with fields of 60 and 10, a zoom of 40 gives 10 + 50 * 0.6 = 40 degrees.
// Without a sight the zoom is 0 and the standard field remains.
float ShootingPlayerController::zoomFieldOfView() const {
  if (m_useMaxZoom) return maxZoom;
  const ShootingRedDot* sight = m_redDot.get();
  const float zoom = sight ? sight->zoom.value : 0.0f;
  return maxZoom + (standardField - maxZoom) * (1.0f - zoom / 100.0f);
}

void ShootingPlayerController::OnCreate() { Vok_ComponentSingletonObject<ShootingPlayerController>::OnCreate(); }

void ShootingPlayerController::Start() {
  // The per-frame code works with these copies and does not ask the settings again.
  dragSensitivity_ = PlayerSettings::aimSensitivity();
  reducedMotion_ = PlayerSettings::reducedMotion();
  if (engine::Camera* main = mainCamera())
    if (auto* shake = main->gameObject()->GetComponent<CameraShake>()) shake->still = reducedMotion_;
  // Looked up before mounting, because the gun becomes a child of this object.
  gunRoot_ = object().FindChild("Gun");
  // Must run before the three slots are read, or a choice still pending from the menu would be
  // missed and the scene's own template used.
  GameController::SettleLoadout();
  if (GameController::gunPrefab) gunControllerPrefab = GameController::gunPrefab;
  if (GameController::redDotPrefab) redDotPrefab = GameController::redDotPrefab;
  if (GameController::bulletPrefab) bulletPrefab = GameController::bulletPrefab;
  MountEquipment();
  ResetPlayer();
}

// The gun comes first, because the sight hangs on a placement inside it and the bullet template is
// stored in it. If there is no gun, the method stops there and later shots launch nothing, which
// Fire and AIFire handle.
void ShootingPlayerController::MountEquipment() {
  engine::World* w = world();
  engine::SceneObject* root = gunRoot_.get();
  if (!root) engine::log::Error("ShootingPlayerController: no child object named Gun");
  if (ShootingGun* gunTemplate = gunControllerPrefab.get(); gunTemplate && root) {
    engine::SceneObject* gun = w->Instantiate(gunTemplate->object(), root);
    gun->transform().SetLocalPosition(glm::vec3(0));
    gun->transform().SetLocalEulerAngles(glm::vec3(0));
    m_gunController = gun->GetComponent<ShootingGun>();
  }
  ShootingGun* gun = m_gunController.get();
  if (!gun) {
    engine::log::Error("ShootingPlayerController: no gun to mount");
    return;
  }
  // A gun without a sight placement carries the sight at its own origin.
  engine::SceneObject* mount = gun->redDotPosition ? gun->redDotPosition.get() : gun->gameObject();
  if (ShootingRedDot* sightTemplate = redDotPrefab.get()) {
    engine::SceneObject* sight = w->Instantiate(sightTemplate->object(), mount);
    sight->transform().SetLocalPosition(glm::vec3(0));
    sight->transform().SetLocalEulerAngles(glm::vec3(0));
    m_redDot = sight->GetComponent<ShootingRedDot>();
    gun->PutOnGunLayer();
  }
  gun->bullet = bulletPrefab;
}

// Can interrupt a shot in any status. Stopping the routines first keeps a pending ToAim or
// ShowHitPosition from setting a status after the reset, and the time scale has to be restored
// because a chase slows the whole game clock.
void ShootingPlayerController::ResetPlayer() {
  StopAllRoutines();
  engine::World* w = world();
  if (w) w->clock().SetTimeScale(1);
  if (engine::Camera* main = mainCamera()) {
    // Stopped before the rest values are written, so that a running zoom does not overwrite them
    // in a later frame.
    StopRuntime(RuntimeOf(main));
    // On slow frames a shake can outlive the hit display; it must not pull the view off the rest pose.
    if (auto* shake = main->gameObject()->GetComponent<CameraShake>()) shake->Stop();
    main->fieldOfView = standardField;
    main->transform().SetLocalPosition(glm::vec3(0));
    main->transform().SetLocalEulerAngles(glm::vec3(0));
  }
  if (engine::SceneObject* root = gunRoot_.get()) root->SetActive(true);
  if (engine::Camera* gunCam = gunCamera()) {
    StopRuntime(RuntimeOf(gunCam));
    gunCam->fieldOfView = standardField;
  }
  if (engine::Camera* sightCam = redDotCamera()) {
    Vok_TweenRuntime* runtime = RuntimeOf(sightCam);
    StopRuntime(runtime);
    // Rest for the sight camera is the start value of its own tween, so the next raise begins
    // without a jump.
    if (runtime && runtime->firstTween()) sightCam->transform().SetLocalEulerAngles(runtime->firstTween()->fromVector());
  }
  if (ShootingGun* gun = m_gunController.get()) {
    // The gun goes back under its root before ResetPoses, whose pose is meant in the root's space.
    if (engine::SceneObject* root = gunRoot_.get(); root && gun->gameObject()->parent() != root)
      gun->gameObject()->SetParent(root, false);
    if (auto* tween = gun->gameObject()->GetComponent<GunToAimTween>()) tween->ResetPoses();
  }
  if (ShootingRedDot* sight = m_redDot.get(); sight && sight->lensMast) {
    Vok_TweenRuntime* runtime = RuntimeOf(sight->lensMast.get());
    StopRuntime(runtime);
    if (runtime) runtime->PlayAtTime(0);
  }
  PlayBreathe(false);
  m_isAIControl = false;
  isRotateView = false;
  // Written directly, because SetStatus would run this whole reset a second time. A reset called
  // from elsewhere therefore raises onResetPlayer but not onPlayerStatusChange.
  if (status != PlayerStatus::Wait) status = PlayerStatus::Wait;
  onResetPlayer();
}

// The status is stored before the entry work and listeners are told last, so they find camera and
// time scale already prepared for the new status. Entering Fire only ends the breathing; the shot
// itself leaves in the next Update.
void ShootingPlayerController::SetStatus(PlayerStatus setStatus) {
  status = setStatus;
  switch (setStatus) {
    case PlayerStatus::Wait: ResetPlayer(); break;
    case PlayerStatus::ToAim:
      if (!m_isAIControl) PlayBreathe(true);
      break;
    case PlayerStatus::Fire: PlayBreathe(false); break;
    case PlayerStatus::BulletFly: BeginChase(); break;
    case PlayerStatus::ShowHitPos: BeginHitDisplay(); break;
    default: break;
  }
  onPlayerStatusChange(setStatus);
}

void ShootingPlayerController::PlayBreathe(bool play) {
  engine::AudioSource* source = breatheAudio.get();
  if (!source || !source->isActiveAndEnabled()) return;
  if (play) source->Play();
  else source->Stop();
}

// Covers a release the input reports in this frame and one that happened during a pause. The flag
// is cleared at the end of Update, so one lift is handled once.
bool ShootingPlayerController::pointerReleasedNow() const {
  return world()->input().pointerReleased() || releaseAfterPause_;
}

// A scene without a game controller accepts shots; with one, the human cannot begin a shot before
// the game is running or after it has ended.
bool ShootingPlayerController::gameAcceptsShots() const {
  const GameController* game = GameController::instance();
  return !game || game->gameStatus == GameController::GameStatus::Gaming;
}

bool ShootingPlayerController::PointerOverUI() const {
  engine::EventSystem* events = engine::EventSystem::current();
  return events && events->IsPointerOverUI();
}

// Handles one status per frame; a status set in the switch gets its turn in the next frame. ToAim
// and ShowHitPos are ended by their routines, so here the first is only watched for a cancel and
// the second needs nothing.
void ShootingPlayerController::Update() {
  engine::World* w = world();
  const engine::Input& input = w->input();
  // A time scale of 0 is a pause: neither status nor view moves, and the flag lets the first
  // running frame notice a finger lifted meanwhile.
  if (w->clock().timeScale() == 0) {
    pausedLastFrame_ = true;
    return;
  }
  // A finger lifted while the game stood still is a release now.
  releaseAfterPause_ = pausedLastFrame_ && !input.pointerHeld() && !input.pointerReleased();
  pausedLastFrame_ = false;
  const float now = w->clock().time();
  switch (status) {
    case PlayerStatus::Load: SetStatus(PlayerStatus::Wait); break;
    case PlayerStatus::Wait:
      if (input.pointerPressed() && !PointerOverUI() && gameAcceptsShots()) Aim();
      break;
    case PlayerStatus::ToAim:
      // Letting go or sliding onto the UI before the gun is up cancels the raise: entering Wait
      // resets the player, which stops the ToAim routine and lowers the gun without a shot.
      if (pointerReleasedNow()) SetStatus(PlayerStatus::Wait);
      else if (PointerOverUI()) SetStatus(PlayerStatus::Wait);
      break;
    case PlayerStatus::Aim:
      // The opponent follows the target until its drawn time is over. The human's shot goes off on
      // release, or by itself once aimTime has passed.
      if (m_isAIControl) {
        if (now - aimStartTime < aiAimTime) AimAtMovingTarget();
        else SetStatus(PlayerStatus::Fire);
      } else if (now - aimStartTime >= aimTime || pointerReleasedNow()) {
        SetStatus(PlayerStatus::Fire);
      }
      break;
    case PlayerStatus::Fire:
      if (m_isAIControl) AIFire();
      else Fire();
      SetStatus(PlayerStatus::BulletFly);
      break;
    case PlayerStatus::BulletFly: ChaseFrame(); break;
    case PlayerStatus::ShowHitPos: break;
    case PlayerStatus::LoadBullet:
      SetStatus(PlayerStatus::Wait);
      ResetPlayer();
      // Asked after the reset, because a reset coming later would stop a routine that the new
      // round had started.
      if (GameController* game = GameController::instance()) game->NextRound();
      break;
  }
  // Judged by the status the switch has just set, not the one the frame began with.
  if (isPlayerControlStatus()) RotateView();
  releaseAfterPause_ = false;
}

// A drag sets a turning speed, not an angle: changeValue sums the pointer's way since the press
// and turns the view in each frame, so a finger held still off its starting point keeps turning
// it. A press on the UI starts no drag, and moving onto the view afterwards does not either.
void ShootingPlayerController::RotateView() {
  if (m_isAIControl) return;
  engine::World* w = world();
  const engine::Input& input = w->input();
  const glm::vec3 pointer(input.pointerPosition(), 0);
  if (input.pointerPressed() && !PointerOverUI()) {
    inputMousePosition = pointer;
    changeValue = glm::vec3(0);
    isRotateView = true;
  }
  if (input.pointerHeld() && isRotateView) {
    const float width = static_cast<float>(std::max(1, w->application().screenWidth()));
    // At sensitivity 1 on a screen 512 wide, 100 px to the right add 100 * 0.2 = 20, which turns
    // the view by 20 * 0.3 = 6 degrees per second.
    changeValue += (pointer - inputMousePosition) * (kDragReferenceWidth / width) * kDragGain * dragSensitivity_;
    inputMousePosition = pointer;
    const float dt = w->clock().deltaTime();
    rotateViewX = std::clamp(rotateViewX + changeValue.x * dt * kTurnGain, -kViewLimitX, kViewLimitX);
    rotateViewY = std::clamp(rotateViewY - changeValue.y * dt * kTurnGain, kViewUpLimit, kViewDownLimit);
    // Both angles are kept in fields and written whole, so the clamps never work on angles read
    // back from the transform, which may have wrapped.
    transform().SetLocalEulerAngles({rotateViewY, rotateViewX, 0});
  }
  if (pointerReleasedNow()) {
    changeValue = glm::vec3(0);
    inputMousePosition = glm::vec3(0);
    isRotateView = false;
  }
}

// The ToAim status is what lets Update cancel a raise. AIAim does not set it, so lifting a finger
// cannot stop the opponent, and a press during its raise ends here because m_isAIControl is set.
void ShootingPlayerController::Aim() {
  if (m_isAIControl) return;
  SetStatus(PlayerStatus::ToAim);
  StartRoutine(ToAim(false), "ToAim");
}

void ShootingPlayerController::AIAim() {
  engine::World* w = world();
  // How long the opponent tracks the target before it fires, between 2 and 7 seconds and drawn
  // anew for each turn.
  aiAimTime = (w ? w->random() : engine::GlobalRandom()).Range(2.0f, 7.0f);
  StartRoutine(ToAim(true), "ToAim");
  isRotateView = false;
}

// Both branches end in Aim. The human gets the raise and then a zoom of the same length; the
// opponent pauses, raises the gun and never zooms the main camera. A reset during a wait stops the
// routine, so Aim is not reached.
engine::Routine ShootingPlayerController::ToAim(bool isAI) {
  m_isAIControl = isAI;
  PlayRuntime(RuntimeOf(redDotCamera()));
  ShootingGun* gun = m_gunController.get();
  ShootingRedDot* sight = m_redDot.get();
  // A missing lens is passed on as null; the gun is then turned but not moved.
  engine::Transform* lens = sight && sight->lens ? &sight->lens->transform() : nullptr;
  GunToAimTween* tween = gun ? gun->gameObject()->GetComponent<GunToAimTween>() : nullptr;
  if (!isAI) {
    if (tween) tween->Play(kRaiseSeconds, gunCamera(), lens, false);
    if (sight && sight->lensMast) PlayRuntime(RuntimeOf(sight->lensMast.get()));
    if (gun) Vok_AudioManager::Play(gun->loadBulletAudio);
    co_await engine::WaitSeconds{kRaiseSeconds};
    // Zoom the view onto the sight's field.
    const float field = zoomFieldOfView();
    if (Vok_TweenRuntime* zoom = RuntimeOf(mainCamera())) {
      zoom->animationTime = kRaiseSeconds;
      zoom->SetFirstTweenValue(standardField, field);
      zoom->Play();
    }
    PlayRuntime(RuntimeOf(gunCamera()));
    co_await engine::WaitSeconds{kRaiseSeconds};
  } else {
    co_await engine::WaitSeconds{kAiPauseSeconds};
    if (tween) tween->Play(kRaiseSeconds, gunCamera(), lens, true);
    if (gun) Vok_AudioManager::Play(gun->loadBulletAudio);
    co_await engine::WaitSeconds{kRaiseSeconds};
  }
  SetStatus(PlayerStatus::Aim);
  // Aiming time counts from here, so the raise and the zoom use up none of aimTime or aiAimTime.
  aimStartTime = world()->clock().time();
}

// Without a moving target the gun and the sight camera stay as the raise left them, and the
// opponent still fires when its time is up.
void ShootingPlayerController::AimAtMovingTarget() {
  const GameController* game = GameController::instance();
  const ShootingTargetSetting* arrangement = game ? game->targetSetting() : nullptr;
  const engine::Transform* moving = arrangement ? arrangement->moveTran() : nullptr;
  if (!moving) return;
  const glm::vec3 target = moving->position();
  if (ShootingGun* gun = m_gunController.get()) gun->transform().LookAt(target);
  if (engine::Camera* sightCam = redDotCamera()) sightCam->transform().LookAt(target);
}

void ShootingPlayerController::Fire() {
  fireData = GetFrieData();
  ShootingGun* gun = m_gunController.get();
  currentFireBullet = gun ? gun->Fire(fireData) : nullptr;
  isRotateView = false;
  // Raised before BulletFly is entered, because BeginChase compares the shots counted so far with
  // the level's limit.
  onFire(fireData);
  // Without a bullet to fly the shot is still booked, so the round can go on.
  if (!currentFireBullet) {
    engine::log::Error("ShootingPlayerController: no bullet was launched");
    if (GameController* game = GameController::instance()) game->Fired(*fireData);
  }
}

// Differs from Fire in where the solution comes from and in leaving isRotateView alone, which
// AIAim has already cleared.
void ShootingPlayerController::AIFire() {
  fireData = GetBattleFireData();
  ShootingGun* gun = m_gunController.get();
  currentFireBullet = gun ? gun->Fire(fireData) : nullptr;
  onFire(fireData);
  if (!currentFireBullet) {
    engine::log::Error("ShootingPlayerController: no bullet was launched");
    if (GameController* game = GameController::instance()) game->Fired(*fireData);
  }
}

void ShootingPlayerController::BeginChase() {
  // Hidden under reduced motion too; ResetPlayer shows it again.
  if (engine::SceneObject* root = gunRoot_.get()) root->SetActive(false);
  engine::Camera* main = mainCamera();
  engine::World* w = world();
  if (!main || !w) return;
  // Reduced motion: the view stays where it aimed, at full speed; the bullet flies the same
  // game-clock path either way, so the shot's outcome does not depend on it.
  if (reducedMotion_) return;
  const ShootingGun* gun = m_gunController.get();
  const glm::vec3 muzzle = gun && gun->firePosition ? gun->firePosition->transform().position() : main->position();
  const GameController* game = GameController::instance();
  const GameLevel* level = game ? game->gamingData().gameLevel.get() : nullptr;
  // This shot is already counted: with a limit of 5, the fourth leaves 1 and gets the normal
  // chase, the fifth leaves 0 and gets the last-bullet view. A TimeGame has no last bullet. A
  // level is found only through a game, so game needs no check of its own.
  const bool shotsRemain = !level || level->gameMode() == ShootingGameMode::TimeGame ||
                           level->bulletLimit() - game->gamingData().fireCount >= 1;
  if (shotsRemain) {
    w->clock().SetTimeScale(kChaseTimeScale);
    main->transform().SetPosition(muzzle + glm::vec3(-0.3f, 0.3f, -0.4f));
  } else {
    w->clock().SetTimeScale(kLastBulletTimeScale);
    // Unlike the normal start behind the muzzle, this one lies ahead of it, so the bullet comes
    // past the camera first.
    main->transform().SetPosition(muzzle + glm::vec3(-0.6f, 0.6f, 1.0f));
  }
  main->fieldOfView = standardField;
}

void ShootingPlayerController::ChaseFrame() {
  ShootingBullet* bullet = currentFireBullet.get();
  // Also ends the chase when nothing was launched, so the round goes on to the hit display.
  if (!bullet || bullet->isHit()) {
    SetStatus(PlayerStatus::ShowHitPos);
    return;
  }
  engine::Camera* main = mainCamera();
  engine::World* w = world();
  if (!main || reducedMotion_) return;
  engine::Transform& eye = main->transform();
  const glm::vec3 bulletPosition = bullet->transform().position();
  eye.LookAt(bulletPosition);
  const float dt = w->clock().deltaTime();
  const float stepLength = kChaseSpeed * dt;
  // The camera closes in on a line beside and above the bullet's path, not on the path itself:
  // from straight behind, the bullet is an end-on disc over the aim point, under its own trail.
  const glm::vec3 toChaseLine = bulletPosition + kChaseViewOffset - eye.position();
  // While the bullet is still behind it, the camera moves straight forward instead of turning
  // back. Otherwise it steps toward the chase line, but only when farther away than one step,
  // which prevents overshooting and normalizing a zero vector.
  if (bulletPosition.z < eye.position().z) eye.Translate({0, 0, stepLength}, engine::Space::World);
  else if (glm::length(toChaseLine) > stepLength)
    eye.Translate(glm::normalize(toChaseLine) * stepLength, engine::Space::World);
  // Brings the slowed clock back to full speed during the flight: a dt of 0.02 adds 0.05, and 1 is
  // the cap.
  w->clock().SetTimeScale(std::min(w->clock().timeScale() + dt * kTimeScaleRamp, 1.0f));
}

ShootingPlayerController::HitZoom ShootingPlayerController::ComputeHitZoom(float currentField, float distance) {
  HitZoom zoom;
  // Bounded: the view never widens, and a very near impact does not divide by zero.
  zoom.field = distance > 0 ? std::min(kHitZoomFactor / distance, currentField) : currentField;
  zoom.seconds = std::max(0.0f, (currentField - zoom.field) / kHitZoomSpeed);
  return zoom;
}

void ShootingPlayerController::BeginHitDisplay() {
  engine::Camera* main = mainCamera();
  float hold = 0;
  if (main && fireData && !fireData->targetPositions.empty()) {
    // Measured from where the chase left the camera, or from its aiming place under reduced
    // motion, where it never moved.
    const float distance = glm::distance(main->position(), fireData->targetPositions.back());
    const HitZoom zoom = ComputeHitZoom(main->fieldOfView, distance);
    hold = zoom.seconds;
    Vok_TweenRuntime* runtime = RuntimeOf(main);
    // Reduced motion cuts to the zoomed view; the hold is as long, so the round's timing stays.
    if (runtime && zoom.seconds > 0 && !reducedMotion_) {
      runtime->animationTime = zoom.seconds;
      runtime->SetFirstTweenValue(main->fieldOfView, zoom.field);
      runtime->Play();
    } else {
      main->fieldOfView = zoom.field;
    }
  }
  // The zoom's time is added on top, so the zoomed view still gets the full kHitHoldSeconds.
  // Without a camera or an impact point only that hold remains, and the round continues.
  StartRoutine(ShowHitPosition(hold + kHitHoldSeconds), "ShowHitPosition");
}

// Nothing else leads from the hit display to LoadBullet. If a reset stops this routine, the
// controller is back in Wait and NextRound is not called for that shot.
engine::Routine ShootingPlayerController::ShowHitPosition(float waitTime) {
  if (engine::Camera* main = mainCamera())
    if (auto* shake = main->gameObject()->GetComponent<CameraShake>()) shake->ToShake();
  co_await engine::WaitSeconds{waitTime};
  SetStatus(PlayerStatus::LoadBullet);
}

}  // namespace game
