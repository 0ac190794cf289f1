/*
 * Turns one moment of an effect into DrawItems appended to the caller's list. The Effect overload
 * of build() gathers the component's values into an EffectState and passes it with a placement to
 * the other overload, which picks one function by kind. Nothing is kept between calls: positions
 * are worked out afresh from age, progress and seed, so a particle holds its course only because
 * Scatter hands out the same numbers in the same order each time.
 */
#include "render/scene/EffectBuilder.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

#include "platform/scene/SceneObject.h"
#include "platform/view/Effect.h"

namespace render {

using platform::Mat4;
using platform::Vec3;
using platform::Vec4;

namespace {

// A small deterministic generator, so particles sit where they sat last run.
class Scatter {
 public:
  // Shifts and xors turn zero into zero for ever, so a zero seed is replaced by 1.
  explicit Scatter(uint32_t seed) : state_(seed ? seed : 1u) {}
  float next() {  // 0..1
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Twenty-four bits fit a float exactly; both 0 and 1 can come out.
    return float(state_ & 0xFFFFFF) / float(0xFFFFFF);
  }
  float between(float a, float b) { return a + (b - a) * next(); }
  Vec3 direction() {
    // An even spread of heights and angles covers the unit sphere evenly. The max keeps rounding
    // from putting a negative number under the root.
    const float z = between(-1, 1), a = between(0, 6.2831853f), r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(a), z, r * std::sin(a)};
  }

 private:
  uint32_t state_;
};

// Rounds to the nearest count: 5 particles at detail 0.5 make 2.5, which gives 3.
int particleCount(int full, float detail) { return std::max(1, int(std::lround(float(full) * std::clamp(detail, 0.0f, 1.0f)))); }

void ball(std::vector<DrawItem>& out, const Mat4& placement, Vec3 at, float diameter, Vec4 color, bool glow) {
  // Callers may let alpha or size run down to zero without checking, since such balls are dropped
  // here.
  if (color.a <= 0.003f || diameter <= 0) return;
  DrawItem item;
  item.mesh = MeshKind::kSphere;
  item.model = placement * glm::translate(Mat4(1.0f), at) * glm::scale(Mat4(1.0f), Vec3(diameter));
  item.color = color;
  item.unlit = glow;
  item.castShadows = false;
  out.push_back(item);
}

Vec4 faded(Vec4 c, float alpha) { return {c.r, c.g, c.b, c.a * std::clamp(alpha, 0.0f, 1.0f)}; }

void muzzle(const Mat4& m, const EffectState& e, std::vector<DrawItem>& out) {
  const float life = 1 - e.progress / 0.2f;  // the flash is over in the first fifth
  if (life <= 0) return;
  const Vec4 hot = faded(glm::mix(Vec4(1, 0.85f, 0.4f, 1), e.color, 0.3f), life);
  ball(out, m, {0, 0, 0.05f * e.size}, 0.18f * e.size * (0.6f + 0.4f * life), hot, true);
  DrawItem cone;
  cone.mesh = MeshKind::kCone;
  // Read from right to left: scale the cone in its own axes, turn its +y to -z, then move it ahead
  // of the muzzle.
  cone.model = m * glm::translate(Mat4(1.0f), Vec3(0, 0, 0.22f * e.size)) *
               glm::rotate(Mat4(1.0f), glm::radians(-90.0f), Vec3(1, 0, 0)) *
               glm::scale(Mat4(1.0f), Vec3(0.12f, 0.4f, 0.12f) * e.size);
  // hot already carries life in its alpha, so the cone fades with the square of life: at 0.5 with
  // an opaque colour, 0.5 * 0.4 = 0.2.
  cone.color = faded(hot, 0.8f * life);
  cone.unlit = true;
  cone.castShadows = false;
  out.push_back(cone);
}

void blood(const Mat4& m, const EffectState& e, float detail, std::vector<DrawItem>& out) {
  Scatter rnd(e.seed);
  // Plain white is the default of EffectState and counts as no choice, so it gives the built-in
  // red.
  const Vec4 red = e.color == Vec4(1) ? Vec4(0.45f, 0.02f, 0.02f, 1) : e.color;
  const int n = particleCount(18, detail);
  for (int i = 0; i < n; ++i) {
    // The upward push is not normalised away, so drops flung upwards also start faster than those
    // flung down.
    const Vec3 dir = rnd.direction() + Vec3(0, 0.4f, 0);
    const float speed = rnd.between(0.6f, 2.2f) * e.size;
    const float t = e.age;
    // Half of 9.8 times t squared: after 0.5 s a drop is 1.225 below its straight path. Down is
    // the placement's own -y.
    const Vec3 at = dir * speed * t + Vec3(0, -4.9f * t * t, 0);
    ball(out, m, at, rnd.between(0.02f, 0.06f) * e.size, faded(red, 1 - e.progress), false);
  }
}

void impact(const Mat4& m, const EffectState& e, float detail, std::vector<DrawItem>& out) {
  Scatter rnd(e.seed);
  const Vec4 dust = e.color == Vec4(1) ? Vec4(0.62f, 0.57f, 0.5f, 1) : e.color;
  const int puffs = particleCount(6, detail);
  for (int i = 0; i < puffs; ++i) {
    const Vec3 dir = glm::normalize(rnd.direction() + Vec3(0, 0.6f, 0));
    const float grow = 0.1f + 0.4f * std::sqrt(e.progress);
    // The root makes the dust burst out and then slow: at progress 0.25 a puff has already gone
    // half its way.
    ball(out, m, dir * 0.25f * e.size * std::sqrt(e.progress), grow * e.size * rnd.between(0.6f, 1.0f),
         faded(dust, 0.7f * (1 - e.progress)), false);
  }
  // Sparks take their numbers after the puffs, so a different puff count changes the sparks'
  // directions too.
  const int sparks = particleCount(5, detail);
  for (int i = 0; i < sparks; ++i) {
    const Vec3 dir = rnd.direction();
    // Sparks are gone after a third of the lifetime: faded() then clamps their alpha to 0 and
    // ball() drops them.
    ball(out, m, dir * 1.5f * e.size * e.age, 0.025f * e.size, faded(Vec4(1, 0.8f, 0.35f, 1), 1 - e.progress * 3), true);
  }
}

void explosion(const Mat4& m, const EffectState& e, float detail, std::vector<DrawItem>& out) {
  Scatter rnd(e.seed);
  // The fireball ends at progress 0.45; at 0.225 fire is 0.5 and the colour is halfway between the
  // two below.
  const float fire = 1 - e.progress / 0.45f;
  if (fire > 0) {
    const Vec4 core = glm::mix(Vec4(1, 0.9f, 0.5f, 1), Vec4(1, 0.35f, 0.05f, 1), 1 - fire);
    ball(out, m, {0, 0.5f * e.size * e.progress, 0}, e.size * (0.6f + 1.6f * std::sqrt(e.progress)), faded(core, fire), true);
  }
  const int puffs = particleCount(10, detail);
  for (int i = 0; i < puffs; ++i) {
    const Vec3 dir = glm::normalize(rnd.direction() + Vec3(0, 0.8f, 0));
    const float spread = e.size * (0.4f + 1.6f * e.progress);
    const Vec3 at = dir * spread + Vec3(0, e.size * 1.5f * e.progress, 0);
    ball(out, m, at, e.size * (0.5f + 1.2f * e.progress) * rnd.between(0.7f, 1.0f),
         faded(Vec4(0.18f, 0.17f, 0.16f, 1), 0.8f * (1 - e.progress)), false);
  }
}

void smoke(const Mat4& m, const EffectState& e, float detail, std::vector<DrawItem>& out) {
  Scatter rnd(e.seed);
  const Vec4 grey = e.color == Vec4(1) ? Vec4(0.55f, 0.55f, 0.55f, 1) : e.color;
  const int puffs = particleCount(8, detail);
  for (int i = 0; i < puffs; ++i) {
    const float lag = float(i) / float(puffs);  // later puffs start later
    // With 8 puffs at progress 0.5 the first has t 0.65 and the last 0.3875. At progress 1 every
    // puff has reached 1 and faded out.
    const float t = std::clamp(e.progress * 1.3f - lag * 0.3f, 0.0f, 1.0f);
    const Vec3 drift = rnd.direction() * Vec3(0.4f, 0.1f, 0.4f);
    ball(out, m, (drift + Vec3(0, 1.5f * t, 0)) * e.size, e.size * (0.3f + 0.8f * t), faded(grey, 0.6f * (1 - t)), false);
  }
}

// A thin glowing rod from a to b.
void rod(std::vector<DrawItem>& out, const Mat4& placement, Vec3 a, Vec3 b, float thickness, Vec4 color) {
  const Vec3 along = b - a;
  const float length = glm::length(along);
  if (color.a <= 0.003f || length <= 1e-6f) return;
  const Vec3 y = along / length;
  // The helper must not run nearly parallel to the rod, or the cross product shrinks towards zero
  // and cannot be normalised.
  const Vec3 helper = std::abs(y.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
  const Vec3 x = glm::normalize(glm::cross(helper, y)), z = glm::cross(x, y);
  Mat4 frame(1.0f);
  // The columns carry scale as well as direction, so a cylinder of unit height centred on the
  // origin would reach exactly from a to b.
  frame[0] = platform::Vec4(x * thickness, 0);
  frame[1] = platform::Vec4(y * length, 0);
  frame[2] = platform::Vec4(z * thickness, 0);
  frame[3] = platform::Vec4((a + b) * 0.5f, 1);
  DrawItem item;
  item.mesh = MeshKind::kCylinder;
  item.model = placement * frame;
  item.color = color;
  item.unlit = true;
  item.castShadows = false;
  out.push_back(item);
}

// A thread of light spiralling behind the bullet, widening and fading over
// `size` metres, round a faint core like heat shimmer.
void trail(const Mat4& m, const EffectState& e, float detail, std::vector<DrawItem>& out) {
  const Vec4 tint = e.color == Vec4(1) ? Vec4(1, 0.95f, 0.8f, 1) : e.color;
  const float life = 1 - e.progress;
  if (life <= 0) return;
  const int segments = std::max(8, particleCount(40, detail));
  constexpr float kTurns = 7.0f;
  // s runs from 0 at the bullet to 1 at the tail. At s 0.5 the point is 0.3375 of size back, so
  // half the segments fill the first third.
  auto at = [&](float s) {
    const float radius = 0.0008f + 0.012f * s;
    const float angle = s * kTurns * 6.2831853f + e.age * 40.0f;
    // Closer turns near the bullet, where the eye follows it.
    const float back = e.size * s * (0.35f + 0.65f * s);
    return Vec3(radius * std::cos(angle), radius * std::sin(angle), -back);
  };
  for (int i = 0; i < segments; ++i) {
    const float s0 = float(i) / float(segments), s1 = float(i + 1) / float(segments);
    rod(out, m, at(s0), at(s1), 0.0007f * (1 + 2 * s0), faded(tint, std::min(1.0f, tint.a * 1.5f) * life * (1 - s0)));
  }
  rod(out, m, Vec3(0), Vec3(0, 0, -e.size * 0.6f), 0.0025f, faded(tint, 0.1f * life));
}

}  // namespace

uint32_t EffectBuilder::seedFor(std::string_view text) {
  // FNV-1a, wrapping at 32 bits. The cast to uint8_t gives the same sum whether char is signed or
  // not.
  uint32_t h = 2166136261u;
  for (char c : text) h = (h ^ uint8_t(c)) * 16777619u;
  return h;
}

void EffectBuilder::build(const Mat4& placement, const EffectState& e, float detail, std::vector<DrawItem>& out) {
  if (e.kind == "muzzle") {
    muzzle(placement, e, out);
  } else if (e.kind == "blood") {
    blood(placement, e, detail, out);
  } else if (e.kind == "impact") {
    impact(placement, e, detail, out);
  } else if (e.kind == "explosion") {
    explosion(placement, e, detail, out);
  } else if (e.kind == "smoke") {
    smoke(placement, e, detail, out);
  } else if (e.kind == "trail") {
    trail(placement, e, detail, out);
  } else {
    ball(out, placement, Vec3(0), 0.2f * e.size, faded(e.color, 1 - e.progress), true);
  }
}

void EffectBuilder::build(const platform::Effect& effect, float detail, std::vector<DrawItem>& out) {
  EffectState state;
  // kind is only a view, so the effect's text has to stay put until build() below returns.
  state.kind = effect.kind;
  state.color = effect.color;
  state.size = effect.size;
  state.progress = effect.progress();
  state.age = effect.age();
  state.seed = seedFor(effect.object().path());
  // Effects keep their own size: the object's scale only places them.
  const platform::Transform& t = effect.object().transform();
  const Mat4 placement = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  build(placement, state, detail, out);
}

}  // namespace render
