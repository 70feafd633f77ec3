/*
 * Draws particles, light pools, light halos and bay glows as textureless quads in a single
 * instanced call. Each frame draw() has collect() turn the view into a flat list of Instance
 * records, uploads that list and lets the two shaders shape and paint a quad for each. The kind
 * number in a record steers both shaders and decides what its four misc values mean, so a new kind
 * touches the enum, shapeConstants(), passOf(), collect() and the shader text together. The order
 * of the list is the order of blending.
 */
#include "frontend/effects_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "frontend/bay_guides.h"
#include "frontend/scene_shaders.h"
#include "frontend/view_culling.h"
#include "platform/surface_layers.h"

namespace fc::frontend {

namespace {

// What the shader makes of a quad. The shader's constants are written from
// these, so the two never disagree.
enum class Shape : int { Puff, Flame, Ember, Droplet, Pool, Halo, BayGlow };

// A light's glow round itself is this share of its range across, and this
// bright; its pool on the ground this bright.
constexpr float kHaloShare = 0.32f;
// Both brightnesses are multiplied by the light's intensity, which collect() caps at 1.5, so a
// halo's opacity peaks at 0.525 and a pool's at 1.05.
constexpr float kHaloBrightness = 0.35f;
constexpr float kPoolBrightness = 0.7f;
// A bay's glow reaches this far out of its outline (metres).
constexpr float kBayGlowReach = 1.1f;

// Writes one line such as "const int kFlame = 1;" for each kind. The shader texts use these names
// without declaring them, so they compile only with this text put in front.
std::string shapeConstants() {
  std::string s;
  // A kind added to the enum needs a row here before a shader can name it.
  const std::pair<const char*, Shape> names[] = {{"kPuff", Shape::Puff},       {"kFlame", Shape::Flame},
                                                 {"kEmber", Shape::Ember},     {"kDroplet", Shape::Droplet},
                                                 {"kPool", Shape::Pool},       {"kHalo", Shape::Halo},
                                                 {"kBayGlow", Shape::BayGlow}};
  for (const auto& [name, shape] : names)
    s += std::string("const int ") + name + " = " + std::to_string(static_cast<int>(shape)) + ";\n";
  return s;
}

// Places one corner of one quad. The kind arrives as a float, so a half is added before it is cut
// to an integer. Pools lie flat, bay glows span their own two axes, flames turn only about the
// vertical, droplets stretch along their flight, and halos and puffs face the camera. A flame of
// size 1 reaches from 0.51 below its point to 2.89 above it, as (c.y + 0.7) * 1.7 gives at the
// corners -1 and 1. Where a direction shrinks to almost nothing, a camera axis replaces it, since
// normalising zero has no result.
const char* kVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPosSize;
layout(location = 2) in vec4 iColor;
layout(location = 3) in vec4 iAxisKind;
layout(location = 4) in vec4 iMisc;
uniform mat4 uViewProj;
uniform vec3 uCamPos;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
uniform vec2 uFogRange;
out vec2 vUv;
out vec4 vColor;
out vec4 vMisc;
out vec3 vWorld;
out float vFog;
flat out int vKind;
flat out vec3 vCentre;
void main() {
  int kind = int(iAxisKind.w + 0.5);
  vec3 p = iPosSize.xyz;
  float s = iPosSize.w;
  vec2 c = aCorner;
  vec3 toCam = normalize(uCamPos - p);
  vec3 world;
  if (kind == kPool) {
    world = vec3(p.x + c.x * s, iMisc.w, p.z + c.y * s);
  } else if (kind == kBayGlow) {
    vec3 across = iAxisKind.xyz;
    vec3 along = vec3(-across.z, 0.0, across.x);
    world = p + across * c.x * iMisc.z + along * c.y * iMisc.w;
  } else if (kind == kFlame) {
    // A tongue stands upright, turned about the vertical to face the camera.
    vec3 side = cross(vec3(0.0, 1.0, 0.0), toCam);
    side = dot(side, side) > 1e-4 ? normalize(side) : uCamRight;
    // Its foot a little below the point it rises from, its tip well above.
    world = p + side * c.x * s + vec3(0.0, 1.0, 0.0) * (c.y + 0.7) * s * 1.7;
  } else if (kind == kDroplet) {
    // A streak along the droplet's flight as the camera sees it.
    vec3 v = iAxisKind.xyz;
    vec3 dir = v - dot(v, toCam) * toCam;
    float len = length(dir);
    dir = len > 1e-3 ? dir / len : uCamUp;
    vec3 side = normalize(cross(dir, toCam));
    world = p + side * c.x * s + dir * c.y * (s + len * 0.022);
  } else if (kind == kHalo) {
    // The glow stands in front of the light, so the wall a fire burns on
    // does not cut it in half.
    world = p + toCam * s * 1.1 + (uCamRight * c.x + uCamUp * c.y) * s;
  } else {
    // Puffs turn slowly as they drift, so no two look alike.
    float a = iMisc.y * 6.2831 + iMisc.z * (iMisc.y - 0.5) * 0.8;
    vec2 r = vec2(cos(a) * c.x - sin(a) * c.y, sin(a) * c.x + cos(a) * c.y);
    // Pulled towards the camera by most of its size, so that a puff rising
    // along a wall is not cut off by it.
    world = p + toCam * s * 0.8 + (uCamRight * r.x + uCamUp * r.y) * s;
  }
  vUv = c;
  vColor = iColor;
  vMisc = iMisc;
  vWorld = world;
  vKind = kind;
  vCentre = p;
  vFog = smoothstep(uFogRange.x, uFogRange.y, distance(world, uCamPos));
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Paints one pixel with its colour already multiplied by its cover. Alpha is how much of the
// background is hidden: embers, halos, pools and bay glows write 0 and only add light, flames
// write half their cover, and puffs and droplets hide what lies behind. Fog has to follow that
// split. Glowing kinds fade to nothing, while the rest turn to the fog colour times their alpha:
// in full fog a puff of alpha 0.4 leaves 0.4 of the fog colour. Pixels that would change next to
// nothing are discarded.
const char* kFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec4 vMisc;
in vec3 vWorld;
in float vFog;
flat in int vKind;
flat in vec3 vCentre;
uniform float uTime;
uniform vec3 uFogColor;
out vec4 fragColor;

float hash(vec2 p) {
  p = fract(p * vec2(0.1031, 0.1030));
  p += dot(p, p.yx + 33.33);
  return fract((p.x + p.y) * p.x);
}
float noise(vec2 p) {
  vec2 i = floor(p);
  vec2 f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), u.x),
             u.y);
}
// Colours here are display colours: what glows is added as it is, as light
// on a screen adds up.
vec3 fireRamp(float heat) {
  vec3 red = vec3(0.80, 0.16, 0.02);
  vec3 orange = vec3(1.0, 0.48, 0.06);
  vec3 yellow = vec3(1.0, 0.82, 0.30);
  vec3 white = vec3(1.0, 0.9, 0.55);
  if (heat < 0.4) return mix(red, orange, heat / 0.4);
  if (heat < 0.75) return mix(orange, yellow, (heat - 0.4) / 0.35);
  return mix(yellow, white, clamp((heat - 0.75) / 0.25, 0.0, 1.0));
}

void main() {
  float opacity = vMisc.x;
  float seed = vMisc.y;
  vec4 outColor = vec4(0.0);
  bool glows = false;
  float r = length(vUv);
  if (vKind == kFlame) {
    float h = vUv.y * 0.5 + 0.5;
    float t = uTime * 2.4 + seed * 17.0;
    float n1 = noise(vec2(vUv.x * 1.6 + seed * 9.0, h * 2.2 - t));
    float n2 = noise(vec2(vUv.x * 3.7 - seed * 5.0, h * 4.5 - t * 1.8));
    // The tip sways and tears, the foot holds.
    float x = vUv.x + ((n1 - 0.5) * 0.6 + (n2 - 0.5) * 0.3) * h;
    float width = 0.95 * sqrt(max(0.0, 1.0 - h)) * smoothstep(-0.05, 0.28, h) * (0.8 + 0.35 * n1);
    float body = 1.0 - smoothstep(width * 0.35, width, abs(x));
    body *= 1.0 - smoothstep(0.55, 1.0, h + (n2 - 0.5) * 0.35);
    float core = (1.0 - smoothstep(0.0, width * 0.6, abs(x))) * (1.0 - smoothstep(0.1, 0.6, h));
    // The core emitter's colour is hotter (greener) than the tongues'.
    float heat = clamp(body * 0.55 + core * 0.45 + (vColor.g - 0.5) * 0.35, 0.0, 1.0);
    // Mostly added, partly covering: in daylight on a pale wall a flame still
    // shows its colour rather than washing out to white.
    float cover = body * opacity;
    outColor = vec4(fireRamp(heat) * cover * 0.6, cover * 0.5);
    glows = true;
  } else if (vKind == kEmber) {
    float g = exp(-r * r * 6.0) * (1.0 - r);
    outColor = vec4(vColor.rgb * g * opacity * 1.6, 0.0);
    glows = true;
  } else if (vKind == kHalo) {
    float flick = 0.9 + 0.1 * noise(vec2(uTime * 6.0, seed * 31.0));
    float g = max(0.0, 1.0 - r);
    g = g * g * (0.6 + 0.4 * g);
    outColor = vec4(vColor.rgb * g * opacity * flick, 0.0);
    glows = true;
  } else if (vKind == kPool) {
    float d = distance(vWorld, vCentre) / max(vMisc.z, 0.01);
    float att = clamp(1.0 - d, 0.0, 1.0);
    outColor = vec4(vColor.rgb * att * att * opacity, 0.0);
    glows = true;
  } else if (vKind == kBayGlow) {
    // Distance in metres from the outline of the marking (its half sizes are
    // the quad's less the glow's reach), glowing on both sides of it.
    vec2 outline = vMisc.zw - vec2(vMisc.x);
    vec2 q = abs(vUv * vMisc.zw) - outline;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0);
    float pulse = 0.8 + 0.2 * sin(uTime * 3.2);
    float edge = exp(-(d * d) / 0.25);
    float inside = d < 0.0 ? 0.22 : 0.0;
    float fade = 1.0 - smoothstep(vMisc.x * 0.5, vMisc.x, d);
    // In the state colour itself: added light keeps its hue.
    outColor = vec4(vColor.rgb * (edge * pulse * 1.5 + inside) * fade, 0.0);
    glows = true;
  } else if (vKind == kDroplet) {
    float shape = (1.0 - smoothstep(0.3, 1.0, abs(vUv.x))) * (1.0 - smoothstep(0.4, 1.0, abs(vUv.y)));
    float a = shape * opacity * 0.8;
    vec3 c = mix(vColor.rgb, vec3(1.0), 0.35 + 0.4 * (1.0 - abs(vUv.x)));
    outColor = vec4(c * a, a * 0.85);
  } else {
    // A soft puff, ragged at its edge, lit a little from above.
    float n = noise(vUv * 2.3 + vec2(seed * 13.0, seed * 7.0 - vMisc.z * 0.3));
    float puff = (1.0 - smoothstep(0.2, 1.0, r + (n - 0.5) * 0.55)) * (1.0 - smoothstep(0.7, 1.0, r));
    float a = puff * opacity * vColor.a;
    vec3 c = vColor.rgb * (0.82 + 0.3 * (vUv.y * 0.5 + 0.5)) * (0.9 + 0.2 * n);
    outColor = vec4(c * a, a);
  }
  if (glows) {
    outColor *= 1.0 - vFog;
  } else {
    outColor.rgb = mix(outColor.rgb, uFogColor * outColor.a, vFog);
  }
  if (outColor.a <= 0.002 && max(outColor.r, max(outColor.g, outColor.b)) <= 0.002) discard;
  fragColor = outColor;
}
)";

// A particle kind without a case here is drawn as a puff.
Shape shapeOf(ParticleKind kind) {
  switch (kind) {
    case ParticleKind::Flame: return Shape::Flame;
    case ParticleKind::Ember: return Shape::Ember;
    case ParticleKind::Droplet: return Shape::Droplet;
    default: return Shape::Puff;
  }
}

// The order in which the kinds are drawn: light on the ground first, then
// what is blended over, then what glows on top.
int passOf(Shape s) {
  // Each shape belongs to exactly one pass, so collect() adds no particle twice. A result above 3
  // would never be drawn, as the passes there run from 0 to 3.
  switch (s) {
    case Shape::Pool:
    case Shape::BayGlow: return 0;
    case Shape::Puff: return 1;
    case Shape::Droplet: return 2;
    default: return 3;
  }
}

// Packs one record in the field order of Instance. The axis is a velocity for droplets and the
// across direction for bay glows; the misc values are opacity, seed and age for particles,
// opacity, range and ground height for pools, and reach and half sizes for bay glows.
EffectsRenderer::Instance instance(Vec3 p, float size, const Color& c, Vec3 axis, Shape shape, float m0, float m1,
                                   float m2, float m3) {
  return {{p.x, p.y, p.z}, size, {c.r, c.g, c.b, c.a}, {axis.x, axis.y, axis.z}, static_cast<float>(shape),
          {m0, m1, m2, m3}};
}

}  // namespace

// Fills the list in drawing order. It reads the view and makes no GL calls.
void EffectsRenderer::collect(const FrameView& view, std::vector<Instance>& out) {
  // Clearing keeps the vector's memory, so a steady scene allocates nothing from frame to frame.
  out.clear();
  const float fogFar = fogEnd(view.camera);
  // Reach is added because a light beyond the fog can still throw its glow into view: with the fog
  // ending at 200 and a range of 10, lights up to 210 away are kept.
  const auto near = [&](Vec3 p, float reach) { return glm::distance(p, view.camera.position) < fogFar + reach; };
  // All quads go out in one draw call and write no depth, so their order in the list alone decides
  // what is blended over what. Within a pass particles keep the order they are stored in; nothing
  // is sorted by distance.
  for (int pass = 0; pass < 4; ++pass) {
    if (pass == 0 && view.scene) {
      for (const LightItem& l : view.scene->lights) {
        if (!near(l.position, l.range) || l.range <= 0.0f) continue;
        // How far the light's ball reaches down to the ground decides the pool's size.
        const float height = std::max(0.0f, l.position.y - layers::kLightPoolTop);
        // The light hangs too high for its ball to touch the ground. Leaving here also keeps the
        // root below from going negative.
        if (height >= l.range) continue;
        // The radius of the circle where the light's ball cuts the ground: range 10 at a height of
        // 6 gives 8.
        const float reach = std::sqrt(l.range * l.range - height * height);
        // The quad is sized by reach, but the fade runs over the full range from the light itself.
        // In the example above the spot right below is 6 of 10 away and gets 0.4 squared, or 0.16,
        // of the brightness, and the light reaches zero just at the circle's rim.
        out.push_back(instance(l.position, reach, l.color, Vec3{0.0f}, Shape::Pool,
                               std::min(1.5f, l.intensity) * kPoolBrightness, 0.0f, l.range, layers::kLightPoolTop));
      }
      for (const BayGuideItem& b : view.scene->bayGuides) {
        // A step above the marking's own ground parts.
        const Vec3 centre{b.centre.x, b.centre.y + kGroundLift + layers::kStep, b.centre.z};
        // Half the marking, half its outline and the glow's reach. The fragment shader takes the
        // reach off again to find the outline, so both must use the same value.
        const Vec2 half = b.size * 0.5f + Vec2{kOutlineOutside * 0.5f + kBayGlowReach};
        // The size is 0 because the vertex shader builds this quad from the half sizes in misc.
        // The glow is strongest on the outline and falls to about 0.37 of that half a metre away.
        out.push_back(instance(centre, 0.0f, b.color, b.across, Shape::BayGlow, kBayGlowReach, 0.0f, half.x, half.y));
      }
    }
    if (view.particles) {
      for (const Particle& p : view.particles->particles()) {
        const Shape shape = shapeOf(p.kind);
        // The particles are walked once in each pass and only those of the current one are taken,
        // which groups them by kind without a sort.
        if (passOf(shape) != pass) continue;
        const ParticleLookNow look = particleLookNow(p);
        // A particle that cannot be seen would still cost a quad.
        if (look.opacity <= 0.0f) continue;
        // Velocity is passed for each particle, though only droplets use it, for their streak.
        out.push_back(instance(p.position, look.size, p.color, p.velocity, shape, look.opacity, p.seed, p.age, 0.0f));
      }
    }
    // Halos come after the last particles, so their light is added over smoke and flames alike.
    if (pass == 3 && view.scene) {
      for (size_t i = 0; i < view.scene->lights.size(); ++i) {
        const LightItem& l = view.scene->lights[i];
        if (!near(l.position, l.range) || l.range <= 0.0f) continue;
        // The seed shifts the flicker so that neighbouring lights do not pulse together: light 9
        // gets 2/7, about 0.29. It hangs on the light's place in the list, and every seventh light
        // shares one.
        out.push_back(instance(l.position, l.range * kHaloShare, l.color, Vec3{0.0f}, Shape::Halo,
                               std::min(1.5f, l.intensity) * kHaloBrightness, static_cast<float>(i % 7) / 7.0f, 0.0f,
                               0.0f));
      }
    }
  }
}

// Needs a current GL context, as do draw() and the destructor. The uniform places are looked up
// once here and used in each draw.
EffectsRenderer::EffectsRenderer(bool es) : es_(es) {
  program_ = shaders::buildProgram(es_, kVertex, kFragment, shapeConstants());
  uViewProj_ = glGetUniformLocation(program_, "uViewProj");
  uCamPos_ = glGetUniformLocation(program_, "uCamPos");
  uCamRight_ = glGetUniformLocation(program_, "uCamRight");
  uCamUp_ = glGetUniformLocation(program_, "uCamUp");
  uTime_ = glGetUniformLocation(program_, "uTime");
  uFogColor_ = glGetUniformLocation(program_, "uFogColor");
  uFogRange_ = glGetUniformLocation(program_, "uFogRange");

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &cornerVbo_);
  glGenBuffers(1, &instanceVbo_);
  glBindVertexArray(vao_);
  // Four corners in strip order. They run from -1 to 1, so an instance's size is half the width of
  // its quad.
  const float corners[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
  glBindBuffer(GL_ARRAY_BUFFER, cornerVbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  // An attribute remembers the buffer bound when its pointer is set, so this bind must come after
  // the corner attribute and before the four below.
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  // Each attribute reads four floats and so may span two fields: position with size, axis with
  // kind. Those pairs must stay side by side in Instance. The divisor of 1 moves on once per quad
  // instead of once per corner.
  const auto attribute = [](unsigned location, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(offset));
    glVertexAttribDivisor(location, 1);
  };
  attribute(1, offsetof(Instance, position));
  attribute(2, offsetof(Instance, color));
  attribute(3, offsetof(Instance, axis));
  attribute(4, offsetof(Instance, misc));
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  // Room for the particle limits and 64 lights and glows. A fuller frame still works; the vector
  // just grows.
  instances_.reserve(static_cast<size_t>(kMaxPlainParticles + kDefaultEffectsBudget) + 64);
}

EffectsRenderer::~EffectsRenderer() {
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
  if (cornerVbo_) glDeleteBuffers(1, &cornerVbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (program_) glDeleteProgram(program_);
}

// Draws over what is already in the colour and depth buffers, so the solid scene has to be there
// first for walls to hide effects behind them.
EffectsRenderer::Stats EffectsRenderer::draw(const FrameView& view, const Mat4& viewProj, Vec3 fogColor) {
  Stats stats;
  // Wrapped at 1000 seconds because a float loses fine steps as it grows, which would make the
  // flames jerk in a long game. Without particles the time stays 0 and the glows hold still.
  const float time = view.particles ? static_cast<float>(std::fmod(view.particles->elapsed(), 1000.0)) : 0.0f;
  collect(view, instances_);
  // Leaves before any GL call, so an empty frame changes no GL state.
  if (instances_.empty()) return stats;

  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  const auto bytes = static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance));
  // Grows to at least double, so a slowly rising count does not enlarge the buffer each frame:
  // from 100, a need of 101 gives 200 and a need of 500 gives 500.
  if (instances_.size() > instanceCapacity_) {
    instanceCapacity_ = std::max(instances_.size(), instanceCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(Instance)), nullptr,
                 GL_STREAM_DRAW);
  } else {
    // Orphans last frame's storage so the driver need not wait for it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(Instance)), nullptr,
                 GL_STREAM_DRAW);
  }
  // Only the records in use are sent; the buffer may be larger.
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances_.data());

  glUseProgram(program_);
  glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
  // The camera's own right and up axes, along which the shader spreads the quads that face the
  // viewer.
  const Vec3 right = view.camera.rotation * kRight, up = view.camera.rotation * kUp;
  glUniform3f(uCamPos_, view.camera.position.x, view.camera.position.y, view.camera.position.z);
  glUniform3f(uCamRight_, right.x, right.y, right.z);
  glUniform3f(uCamUp_, up.x, up.y, up.z);
  glUniform1f(uTime_, time);
  glUniform3f(uFogColor_, fogColor.x, fogColor.y, fogColor.z);
  glUniform2f(uFogRange_, fogStart(view.camera), fogEnd(view.camera));

  glEnable(GL_DEPTH_TEST);
  // Depth is tested but not written: walls hide the effects, yet one see-through quad does not cut
  // a hole in those drawn after it.
  glDepthMask(GL_FALSE);
  // Quads lying on the ground and quads turned to the camera need not wind the same way, so
  // neither side may be culled.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Premultiplied: puffs carry their cover in alpha, glowing kinds none, so
  // they add onto what is behind them.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vao_);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(instances_.size()));
  glBindVertexArray(0);
  // Sets the blending for colours not multiplied by their alpha. Depth writing and face culling
  // are still off on return.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  stats.drawCalls = 1;
  // A strip of four corners makes two triangles for each instance.
  stats.triangles = static_cast<long>(instances_.size()) * 2;
  return stats;
}

}  // namespace fc::frontend
