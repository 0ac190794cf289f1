// The bullet of the bullet camera, on a child of the spawned bullet together
// with its box collider, rigid body and flight sound. It turns the last kill
// of a mission into slow motion: the player's camera and display go off, a
// chase camera rides with the bullet while it homes on the marker fixed to
// the hit point, time runs at almost nothing and eases towards a half, a
// twentieth near the target; at impact an impact camera shows the hit at half
// speed for 1.5 s of game time, the character takes 100 damage, blood and an
// impact effect are spawned, and then the player's view comes back and the
// whole spawned bullet is destroyed.
//
// Impact comes either from a collision of the bullet's collider or from the
// bullet coming within 0.2 of the marker; only the first impact counts, and
// only a collision with a "head" collider is a head shot. The physics steps
// see the bullet about a unit apart (50 units a second, a step every 0.02 s
// of game time), so the collider reaches well ahead of the bullet (see
// kColliderReach) and a collision comes before the closeness test; of the
// things it touches in one step, the nearest along the flight is struck.
//
// A desktop player may take the bullet to the last kNearDistance of its
// approach (SkipFlight: a click, Space or controller A, which the window
// sends as the key "skip"), unless the profile's "bulletskip" is 0; the
// slow close approach and the impact view run as ever. While the game
// stands still (pause, settings, an end screen) the bullet waits with it.
//
// Depends on the engine core, physics components, views, audio and the
// characters it damages (CharacterGenericHandler) and the impact camera's
// framing (NewEffectCamera), and the mission controller whose pause its
// own pause button calls; never on the renderer.
#pragma once

#include "platform/clock/Random.h"
#include "platform/math/Math.h"
#include "platform/reflect/ComponentDeclaration.h"

namespace platform {
class AudioSource;
class BoxCollider;
class Camera;
class Effect;
class Shape;
class Template;
}  // namespace platform

namespace game {

class Action_Bullet : public platform::Component {
  SNIPER_COMPONENT(Action_Bullet)
 public:
  static constexpr float kFlightSpeed = 50.0f;
  // Degrees of spin of the visible bullet per unit of speed, every frame.
  static constexpr float kSpinPerSpeed = 200.0f;
  static constexpr float kLaunchTimeScale = 0.0005f;
  static constexpr float kCruiseTimeScale = 0.5f;
  static constexpr float kNearTimeScale = 0.05f;
  static constexpr float kImpactTimeScale = 0.5f;
  static constexpr float kImpactDrift = 0.00001f;
  static constexpr float kEaseWait = 0.0005f;
  static constexpr float kNearDistance = 5.0f;
  static constexpr float kImpactDistance = 0.2f;
  // How far ahead of the bullet its collider must reach at least: the
  // closeness distance plus the bullet's travel between two physics steps
  // near the target (a step's 0.02 s of game time and one frame more).
  static constexpr float kColliderReach = kImpactDistance + kFlightSpeed * (0.02f + kNearTimeScale / 40.0f);
  static constexpr float kImpactView = 1.5f;
  static constexpr float kDamage = 100.0f;
  // The input the window sends for a click, Space or controller A, and the
  // profile key that turns the skip off (0; on when missing).
  static constexpr const char* kSkipKey = "skip";
  static constexpr const char* kSkipPref = "bulletskip";
  // A skip ends this far inside the close approach, so its slow time holds
  // from the next frame.
  static constexpr float kSkipInside = 0.01f;
  static constexpr int kBloodSpawns = 2;

  // The bullet has hit; cleared by every mission start.
  static bool trueHit;
  // The object the impact camera looks at.
  static platform::SceneObject* hitObject;

  platform::SceneObject* mainCamera = nullptr;  // the chase camera
  platform::AudioSource* headShot = nullptr;    // found by the tag "headshot"
  platform::Camera* effectCam = nullptr;        // the impact camera, inactive until impact
  platform::SceneObject* Camera = nullptr;      // the player's camera, tag "MainCamera"
  platform::SceneObject* Canvas = nullptr;      // the display, tag "canvas"
  platform::SceneObject* touchUi = nullptr;     // tag "touch"
  platform::SceneObject* noScopePanel = nullptr;
  platform::SceneObject* targetParent = nullptr;
  platform::SceneObject* target = nullptr;  // the marker, tag "target"
  const platform::Template* impactEffect = nullptr;
  const platform::Template* bloodeffect = nullptr;
  platform::SceneObject* bulletMesh = nullptr;
  platform::Shape* bulletBack = nullptr;    // the painted tip, in the scheme's colour
  platform::Effect* trailColor = nullptr;   // the trail's tint
  platform::Vec4 orange{1.0f, 0.55f, 0.1f, 1.0f};
  platform::Vec4 blue{0.2f, 0.45f, 1.0f, 1.0f};
  platform::Vec4 red{1.0f, 0.15f, 0.1f, 1.0f};
  platform::Vec4 tOrange{1.0f, 0.6f, 0.2f, 0.22f};
  platform::Vec4 tblue{0.3f, 0.55f, 1.0f, 0.22f};
  platform::Vec4 tRed{1.0f, 0.25f, 0.2f, 0.22f};
  platform::AudioSource* travelingSound = nullptr;
  platform::BoxCollider* thisCol = nullptr;
  // The flight's own overlay (its pause button and the skip hint), shown
  // while the display is away; the hint alone.
  platform::SceneObject* overlay = nullptr;
  platform::SceneObject* skipHint = nullptr;

  // Operations.
  void ChangingBulletColor();
  void SastaCollision();
  platform::Routine InitialRoutine();
  // To the last kNearDistance of the approach, or short of what stands in
  // the way; nothing once close, after the impact or with the skip off.
  void SkipFlight();
  bool skipAllowed() const;
  // The overlay's pause button: the mission's pause, as the display's own.
  void PauseButton();

  int colourScheme() const { return rando; }
  float currentDistance() const { return distance; }
  bool impacted() const { return impacted_; }

  void awake() override;
  void start() override;
  void fixedUpdate() override;
  void update() override;
  void onCollision(const platform::Contact& contact) override;

 private:
  float& timeScale() const;
  float frameTime() const;
  void findSceneParts();
  void fixMarkerOnTarget();
  void faceTarget();
  void flyAndSpin();
  void showImpactView();
  void impactOnCollision(platform::SceneObject* other);
  void takeNearestContact();
  float colliderReach() const;
  void switchToImpactCamera();
  void aimImpactCamera();
  void commonImpact(platform::SceneObject* at);
  void endImpactView();
  platform::SceneObject* findMarker() const;
  static void damage(platform::SceneObject* hit, bool onHead);
  static void show(platform::SceneObject* o, bool visible);

  float speed = 0.0f;
  bool slowMo = false;
  float deathTime = kImpactView;
  float distance = 0.0f;
  bool once = false;
  int rando = 1;
  bool init = false;
  bool dfauq = false;
  // The first impact has been taken; a second contact or closeness in the
  // same step must not hit again.
  bool impacted_ = false;
  // What the collider touched in the last physics step, nearest along the
  // flight first; struck once the step is over.
  platform::SceneObject* touched_ = nullptr;
  float touchedAlong_ = 0.0f;
  // Where the bullet was as the last physics step began: the step's contact
  // pushes the body back out of what it struck, which the bullet must not
  // show.
  platform::Vec3 positionBeforeStep_{0.0f};
  platform::Quat rotationBeforeStep_{1.0f, 0.0f, 0.0f, 0.0f};
  // Where the bullet struck (the marker, else the bullet), for the impact
  // camera's framing, and whether it has been framed.
  platform::Vec3 impactPoint_{0.0f};
  bool framed_ = false;
  platform::Random fallbackRandom_;  // when the game gives no random service
};

}  // namespace game
