/*
 * Holds the GLSL for three passes (the lit scene, a depth-only pass and the sky) and turns a
 * vertex and fragment pair into a linked OpenGL program. buildProgram puts header() first, then
 * the caller's defines, then the stage's own source, and compiles and links the result. The scene
 * pair is one large source that sceneDefines() cuts down to a single variant, so both stages have
 * to be built from the same defines for their inputs and outputs to match. Lit colours are squared
 * on the way in, worked on in linear light, and brought back by the square root in toDisplay().
 */
#include "frontend/scene_shaders.h"

#include <epoxy/gl.h>

#include <cstdio>

namespace fc::frontend::shaders {

// The text that has to stand in front of everything else, because GLSL accepts nothing but blanks
// and comments before #version. The sources use no syntax that differs between the two dialects,
// so this string is the only place where they part. It ends in a newline, so defines or source can
// follow directly.
std::string header(bool es) {
  // ES leaves float precision open in fragment shaders and has no default
  // for shadow samplers; world positions a kilometre out need highp.
  return es ? "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision mediump sampler2DShadow;\n"
            : "#version 330 core\n";
}

// Writes the four switches the scene sources test with #if. `group` picks the surface code: 1 the
// façade, 2 the ground looks, 3 the shiny finishes, and any other value the plain branch; the
// self-lit glow is compiled for 0 alone. `shadowReads` of 0 leaves shadows out, 1 makes one read
// of the shadow map, and any other number averages four reads set 0.75 of uShadowTexel off centre.
// Light per corner takes no shadow reads whatever the count. The sky and depth sources test none
// of these switches.
std::string sceneDefines(int group, int shadowReads, bool unlit, bool vertexLight) {
  // Unlit wins over light per corner: the shaders test FC_VERTEX_LIGHT before FC_UNLIT, so with
  // both at 1 the vertex stage would work out light that the unlit pixels never read. For example
  // (1, 2, false, true) gives group 1, shadows 2, unlit 0, vertex light 1, while (0, 0, true,
  // true) gives unlit 1 and vertex light 0. The last newline matters, since the shader text is
  // joined on right behind it.
  return "#define FC_GROUP " + std::to_string(group) + "\n#define FC_SHADOWS " + std::to_string(shadowReads) +
         "\n#define FC_UNLIT " + (unlit ? "1" : "0") + "\n#define FC_VERTEX_LIGHT " + (vertexLight && !unlit ? "1" : "0") +
         "\n";
}

// Functions both the scene and the sky use: the sky's colour by direction
// (which windows and paint reflect), display <-> linear light.
#define FC_SKY_COMMON                                                                    \
  "uniform vec3 uHorizonLinear;\n"                                                       \
  "uniform vec3 uZenithLinear;\n"                                                        \
  "vec3 toDisplay(vec3 c) { return sqrt(max(c, vec3(0.0))); }\n"                         \
  "vec3 skyLinear(vec3 d) {\n"                                                           \
  "  float up = clamp(d.y, 0.0, 1.0);\n"                                                 \
  "  return mix(uHorizonLinear, uZenithLinear, sqrt(up));\n"                             \
  "}\n"                                                                                  \
  "float hash(vec2 p) {\n"                                                               \
  "  vec3 q = fract(vec3(p.xyx) * 0.1031);\n"                                            \
  "  q += dot(q, q.yzx + 33.33);\n"                                                      \
  "  return fract((q.x + q.y) * q.z);\n"                                                 \
  "}\n"                                                                                  \
  "float noise(vec2 p) {\n"                                                              \
  "  vec2 i = floor(p);\n"                                                               \
  "  vec2 f = fract(p);\n"                                                               \
  "  f = f * f * (3.0 - 2.0 * f);\n"                                                     \
  "  return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), f.x),\n"                          \
  "             mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), f.x), f.y);\n"   \
  "}\n"

// What both stages may work out, depending on where the light is: the grid
// of a wall's floors and window columns (a linear function of the position
// on a flat wall, so exact when interpolated from its corners) and the
// finish of paint, glass and metal.
#define FC_SURFACE_COMMON                                                                  \
  "vec2 facadeGrid(vec3 world, vec3 n, float variant) {\n"                                 \
  "  vec2 t = normalize(vec2(-n.z, n.x));\n"                                               \
  "  float columnWidth = 2.6 + 0.2 * mod(variant, 3.0);\n"                                 \
  "  return vec2(dot(world.xz, t) / columnWidth, world.y / 3.0);\n"                        \
  "}\n"                                                                                    \
  "void shinyFinish(float kind, out float specular, out float shininess, out float mirror) {\n" \
  "  if (kind == 6.0) {  // paint: glossy\n"                                               \
  "    specular = 0.6; shininess = 60.0; mirror = 0.08;\n"                                 \
  "  } else if (kind == 7.0) {  // glass: dark, mirrors the sky\n"                         \
  "    specular = 1.0; shininess = 110.0; mirror = 0.65;\n"                                \
  "  } else {  // metal\n"                                                                 \
  "    specular = 0.8; shininess = 30.0; mirror = 0.3;\n"                                  \
  "  }\n"                                                                                  \
  "}\n"                                                                                    \
  "float fresnelShare(vec3 n, vec3 v) {\n"                                                 \
  "  float grazing = 1.0 - max(dot(n, v), 0.0);\n"                                         \
  "  return 0.3 + 0.7 * grazing * grazing * grazing;\n"                                    \
  "}\n"

// The light, where it is worked out: per pixel, or per corner (FC_VERTEX_LIGHT).
#define FC_LIGHT_UNIFORMS        \
  "uniform vec3 uSunDir;\n"      \
  "uniform vec3 uSunColor;\n"    \
  "uniform vec3 uSkyAmbient;\n"  \
  "uniform vec3 uGroundAmbient;\n"

// Per corner the shader hands on only what its group's pixels use: on a
// software rasteriser every value carried across a triangle is paid for at
// every pixel of it.
const char* const kSceneVertex = FC_SKY_COMMON FC_SURFACE_COMMON FC_LIGHT_UNIFORMS R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aSurface;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormal;
uniform vec4 uTint;
uniform float uSurface;  // below 0: the vertex's own
uniform float uFade;
uniform mat4 uShadowMatrix;  // world to shadow map texture space
uniform float uShadowNormalOffset;
uniform vec3 uCamPos;
uniform vec2 uFogRange;
out vec4 vColor;  // linear colour (display colour when unlit), alpha
out float vFog;
flat out float vSurface;
#if FC_VERTEX_LIGHT
out vec3 vLight;  // what the sun and the sky shed on the corner
#if FC_GROUP == 1
out vec2 vGrid;
flat out float vRoof;
#elif FC_GROUP == 2
out vec2 vGround;
flat out float vUp;
#endif
#if FC_GROUP == 1 || FC_GROUP == 3
out vec3 vReflection;  // the sky it mirrors
out float vFresnel;    // how much more it mirrors at a grazing angle
#endif
#if FC_GROUP == 3
out float vHighlight;
#endif
#elif !FC_UNLIT
out vec3 vNormal;
out vec3 vWorld;
out vec3 vShadow;
#endif
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vec4 c = aColor * uTint;
#if FC_UNLIT
  vColor = vec4(c.rgb, c.a * uFade);  // overlays keep display colours
#else
  vColor = vec4(c.rgb * c.rgb, c.a * uFade);  // lit in linear light
#endif
  vSurface = uSurface >= 0.0 ? uSurface : aSurface;
  // Per corner: fog changes slowly across a face, and a pixel's share costs.
  vFog = smoothstep(uFogRange.x, uFogRange.y, distance(world.xyz, uCamPos));
#if FC_VERTEX_LIGHT
  vec3 n = normalize(uNormal * aNormal);
  vec3 v = normalize(uCamPos - world.xyz);
  float kind = floor(vSurface / 8.0 + 0.01);
  float sun = max(dot(n, uSunDir), 0.0);
  vLight = mix(uGroundAmbient, uSkyAmbient, 0.5 + 0.5 * n.y) + uSunColor * sun;
#if FC_GROUP == 1
  vGrid = facadeGrid(world.xyz, n, vSurface - kind * 8.0);
  vRoof = abs(n.y) > 0.5 ? 1.0 : 0.0;
#elif FC_GROUP == 2
  vGround = world.xz;
  vUp = n.y;
#endif
#if FC_GROUP == 1 || FC_GROUP == 3
  vReflection = skyLinear(reflect(-v, n)) * 0.9;
  vFresnel = fresnelShare(n, v);
#endif
#if FC_GROUP == 3
  float specular, shininess, mirror;
  shinyFinish(kind, specular, shininess, mirror);
  vHighlight = specular * pow(max(dot(n, normalize(uSunDir + v)), 0.0), shininess) * min(sun * 4.0, 1.0);
#endif
#elif !FC_UNLIT
  vWorld = world.xyz;
  vNormal = uNormal * aNormal;
  // Looked up a little off the surface, along its normal: a face never
  // shadows itself (no acne), whatever its slope to the sun.
#if FC_SHADOWS
  vShadow = (uShadowMatrix * vec4(world.xyz + normalize(vNormal) * uShadowNormalOffset, 1.0)).xyz;
#else
  vShadow = vec3(0.0);
#endif
#endif
  gl_Position = uViewProj * world;
}
)";

// One float carries both the surface's kind and its variant, as kind * 8 + variant with the
// variant below 8. A value of 59 gives floor(7.375 + 0.01) = 7, which is glass, and variant 59 -
// 56 = 3; the 0.01 keeps a value that rounds slightly low from dropping to the kind below. The
// order in main() counts: the surface code changes the albedo, light multiplies it, the mirrored
// sky and the highlight go on top, glow replaces the lot, and fog is mixed in after toDisplay()
// because uFogColor is already a display colour.
const char* const kSceneFragment = FC_SKY_COMMON FC_SURFACE_COMMON FC_LIGHT_UNIFORMS R"(
in vec4 vColor;
in float vFog;
flat in float vSurface;
#if FC_VERTEX_LIGHT
in vec3 vLight;
#if FC_GROUP == 1
in vec2 vGrid;
flat in float vRoof;
#elif FC_GROUP == 2
in vec2 vGround;
flat in float vUp;
#endif
#if FC_GROUP == 1 || FC_GROUP == 3
in vec3 vReflection;
in float vFresnel;
#endif
#if FC_GROUP == 3
in float vHighlight;
#endif
#elif !FC_UNLIT
in vec3 vNormal;
in vec3 vWorld;
in vec3 vShadow;
#endif
uniform vec3 uCamPos;
uniform vec3 uFogColor;  // display colour: the sky's horizon
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
out vec4 fragColor;

#if FC_SHADOWS && !FC_VERTEX_LIGHT
float sunShadow() {
  vec2 edge = abs(vShadow.xy - 0.5) * 2.0;
  float outside = max(edge.x, edge.y);
  if (outside >= 1.0 || vShadow.z >= 1.0) return 1.0;
  float lit;
#if FC_SHADOWS == 1
  lit = texture(uShadowMap, vShadow);  // a linear compare: 2x2 taps
#else
  float o = uShadowTexel * 0.75;
  lit = 0.25 * (texture(uShadowMap, vShadow + vec3(-o, -o, 0.0)) + texture(uShadowMap, vShadow + vec3(o, -o, 0.0)) +
                texture(uShadowMap, vShadow + vec3(-o, o, 0.0)) + texture(uShadowMap, vShadow + vec3(o, o, 0.0)));
#endif
  // Fades out towards the map's border instead of ending on a line.
  return mix(lit, 1.0, smoothstep(0.85, 1.0, outside));
}
#endif

// A building's wall: floors of about 3 m, window columns of 2.6-3 m, a
// darker ground floor with doors and shop windows, a ledge at every floor.
// The pattern fades into its average where a window is a few pixels wide, so
// distant façades do not turn to moiré. `g`: the wall's grid (facadeGrid).
void facade(inout vec3 albedo, inout float specular, inout float mirror, vec2 g, bool roof, float variant) {
  if (roof) {
    albedo *= 0.8;
    return;
  }
  vec2 fw = fwidth(g);
  float detail = 1.0 - smoothstep(0.12, 0.3, max(fw.x, fw.y));
  vec2 cell = floor(g);
  vec2 f = fract(g);
  float style = mod(variant, 4.0);
  vec2 lo = style < 1.0 ? vec2(0.22, 0.32) : style < 2.0 ? vec2(0.1, 0.3) : style < 3.0 ? vec2(0.3, 0.22) : vec2(0.04, 0.34);
  bool ground = cell.y < 0.5;
  bool door = ground && mod(cell.x + variant, 4.0) < 0.5;
  if (ground) lo = door ? vec2(0.28, 0.0) : vec2(0.08, 0.14);
  vec2 hi = ground ? (door ? vec2(0.72, 0.78) : vec2(0.92, 0.82)) : vec2(1.0 - lo.x, 0.88);
  vec2 aa = fw + 1e-4;
  vec2 a = smoothstep(lo - aa, lo + aa, f) * (1.0 - smoothstep(hi - aa, hi + aa, f));
  float window = a.x * a.y;
  float ledge = ground ? 0.0 : 1.0 - smoothstep(0.07 - aa.y, 0.07 + aa.y, f.y);
  vec3 wall = albedo * (ground ? 0.62 : 1.0);
  wall = mix(wall, albedo * 1.25 + 0.03, ledge);
  // Dark glass tinted per building, now and then a lit room behind it.
  vec3 tint = mod(variant, 2.0) < 1.0 ? vec3(0.030, 0.045, 0.070) : vec3(0.035, 0.060, 0.055);
  float room = step(0.82, hash(cell + variant * 7.0));
  vec3 glass = door ? vec3(0.09, 0.05, 0.025) : tint + room * vec3(0.10, 0.075, 0.03);
  float area = (hi.x - lo.x) * (hi.y - lo.y);
  vec3 nearLook = mix(wall, glass, window);
  vec3 farLook = mix(albedo * 0.9, glass, area * 0.55);
  albedo = mix(farLook, nearLook, detail);
  float shine = door ? 0.0 : window * 0.5;
  mirror = mix(area * 0.25, shine, detail);
  specular = mirror;
}

// Roofs, roads, pavements and grass. `p`: the ground position, `up`: the
// normal's height (kerb sides are plain).
void groundLook(inout vec3 albedo, float kind, vec2 p, float up) {
  // Fine grain fades out where it would be smaller than a pixel.
  float grain = 1.0 - smoothstep(0.3, 1.0, length(fwidth(p)) * 4.0);
  float patches = noise(p * (kind == 5.0 ? 0.22 : 0.3));
  float speck = hash(floor(p * (kind == 2.0 ? 6.0 : kind == 5.0 ? 3.0 : 7.0))) - 0.5;
  if (kind == 2.0) {  // roof: dark gravel
    albedo *= 0.78 * (1.0 + 0.14 * grain * speck);
  } else if (kind == 3.0) {  // road: asphalt, patched and grainy
    albedo *= 0.88 + 0.16 * patches + 0.1 * grain * speck;
  } else if (kind == 4.0) {  // pavement: slabs with joints on top, plain kerb sides
    vec2 s = p / 1.2;
    vec2 f = min(fract(s), 1.0 - fract(s));
    vec2 w = fwidth(s);
    float joint = 1.0 - smoothstep(0.03, 0.03 + w.x + w.y, min(f.x, f.y));
    float slab = (1.0 - smoothstep(0.15, 0.4, w.x + w.y)) * step(0.5, up);
    albedo *= (1.0 - slab * (0.22 * joint + 0.06 * (hash(floor(s)) - 0.5))) * (up > 0.5 ? 1.0 : 0.9);
  } else {  // grass: tufts and patches
    albedo *= 0.82 + 0.3 * patches + 0.04 * grain * speck;
    albedo.r *= 0.9 + 0.25 * patches;
  }
}

void main() {
#if FC_UNLIT
  fragColor = vec4(mix(vColor.rgb, uFogColor, vFog), vColor.a);
#else
  float kind = floor(vSurface / 8.0 + 0.01);
  float variant = vSurface - kind * 8.0;
  vec3 albedo = vColor.rgb;
  float specular = 0.0, shininess = 24.0, mirror = 0.0;
#if FC_VERTEX_LIGHT
#if FC_GROUP == 1
  facade(albedo, specular, mirror, vGrid, vRoof > 0.5, variant);
#elif FC_GROUP == 2
  groundLook(albedo, kind, vGround, vUp);
#elif FC_GROUP == 3
  if (kind == 7.0) albedo *= 0.3;
  float unusedShininess;
  shinyFinish(kind, specular, unusedShininess, mirror);
#else
  if (kind == 9.0) albedo *= 0.6;  // rubber: dark and dull
#endif
  vec3 color = albedo * vLight;
#if FC_GROUP == 1 || FC_GROUP == 3
  color = mix(color, vReflection, mirror * vFresnel);
#endif
#if FC_GROUP == 3
  color += uSunColor * vHighlight;
#endif
#else
  vec3 n = normalize(vNormal);
  vec3 v = normalize(uCamPos - vWorld);
#if FC_GROUP == 1
  facade(albedo, specular, mirror, facadeGrid(vWorld, n, variant), abs(n.y) > 0.5, variant);
  shininess = 64.0;
#elif FC_GROUP == 2
  groundLook(albedo, kind, vWorld.xz, n.y);
#elif FC_GROUP == 3
  if (kind == 7.0) albedo *= 0.3;
  shinyFinish(kind, specular, shininess, mirror);
#else
  if (kind == 9.0) albedo *= 0.6;  // rubber: dark and dull
#endif
  float facing = dot(n, uSunDir);
  float sun = max(facing, 0.0);
#if FC_SHADOWS
  if (facing > 0.0) sun *= sunShadow();
#endif
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, 0.5 + 0.5 * n.y);
  vec3 color = albedo * (ambient + uSunColor * sun);
#if FC_GROUP == 1 || FC_GROUP == 3
  color = mix(color, skyLinear(reflect(-v, n)) * 0.9, mirror * fresnelShare(n, v));
  vec3 h = normalize(uSunDir + v);
  color += uSunColor * (specular * pow(max(dot(n, h), 0.0), shininess) * min(sun * 4.0, 1.0));
#endif
#endif
#if FC_GROUP == 0
  if (kind == 10.0) color = albedo;  // glow: lit by itself
#endif
  fragColor = vec4(mix(toDisplay(color), uFogColor, vFog), vColor.a);
#endif
}
)";

// Places shapes for a depth-only pass. The position sits at location 0, as in kSceneVertex, so a
// mesh's vertex array set up for the scene can be drawn here as well, its other attributes
// ignored. uModel is applied before uViewProj, also as in the scene; a different order would put
// the depths somewhere other than the shapes.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uViewProj;
uniform mat4 uModel;
void main() { gl_Position = uViewProj * (uModel * vec4(aPos, 1.0)); }
)";

// The body is empty because depth is written by the fixed part of the pipeline, not by the shader.
// The stage still has to exist, since OpenGL ES will not link a program without a fragment shader.
// No output is declared, so a colour buffer bound during this pass would receive undefined values.
const char* const kDepthFragment = R"(
void main() {}
)";

// One triangle over the whole screen at the far plane: drawn after the
// shapes, it shades only the pixels they left empty.
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 0.99999, 1.0);  // just inside the far plane, never clipped by it
}
)";

// Finds each pixel's view direction by unprojecting its point on the near and far planes (depth -1
// and 1) and subtracting, so the camera's position cancels out. uSunDir must have length 1, as the
// sun's disc is cut by cosine: full within about 1.6 degrees of the sun (0.9996) and gone by about
// 2.1 (0.9993). The 0.12 added to d.y keeps the cloud coordinates finite at the horizon, where the
// clouds have already faded to nothing. The disc's colour lies above 1 on purpose of the maths:
// sqrt(4.0) = 2.0, which an ordinary colour buffer clamps to white.
const char* const kSkyFragment = FC_SKY_COMMON R"(
in vec2 vNdc;
uniform mat4 uInverseViewProj;
uniform vec3 uSunDir;
uniform vec2 uCloudOffset;
out vec4 fragColor;
void main() {
  vec4 a = uInverseViewProj * vec4(vNdc, -1.0, 1.0);
  vec4 b = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 d = normalize(b.xyz / b.w - a.xyz / a.w);
  vec3 color = skyLinear(d);
  float toSun = max(dot(d, uSunDir), 0.0);
  color += vec3(1.0, 0.85, 0.6) * (0.35 * pow(toSun, 24.0));
  if (d.y > 0.0) {
    // Soft clouds on a flat layer overhead, thinning towards the horizon.
    vec2 p = d.xz / (d.y + 0.12) * 0.9 + uCloudOffset;
    float c = 0.65 * noise(p) + 0.35 * noise(p * 2.7 + 3.1);
    float cloud = smoothstep(0.55, 0.82, c) * smoothstep(0.02, 0.25, d.y);
    color = mix(color, vec3(0.95, 0.96, 1.0), cloud * 0.85);
  }
  float disc = smoothstep(0.9993, 0.9996, toSun);
  color = mix(color, vec3(4.0, 3.6, 3.0), disc);
  fragColor = vec4(toDisplay(color), 1.0);
}
)";

namespace {
// Compiles one stage from its complete text, head included, and gives back the shader's name,
// which the caller has to delete. Needs a current OpenGL context, like every GL call here.
unsigned compile(GLenum type, const std::string& source) {
  const unsigned s = glCreateShader(type);
  const char* src = source.c_str();
  // The null length array tells GL that the string ends at its zero byte, which c_str()
  // guarantees. GL copies the text during this call, so the temporary string built by the caller
  // may go away afterwards.
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    // GL cuts a longer log to fit the buffer and ends it with a zero byte, so at most 2047
    // characters are printed. Drivers list errors in order, so the first ones survive.
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    std::fprintf(stderr, "firecrew: shader compile failed: %s\n", log);
  }
  // A shader that failed to compile is handed back too. Attaching it makes the link fail, so one
  // broken stage prints a compile message here and then a link message from buildProgram.
  return s;
}
}  // namespace

// Builds a program from two stage sources. `es` has to match the kind of context that is current,
// as it decides the #version line. `defines` may be empty for the sky and depth pairs; otherwise
// each line in it, the last included, must end in a newline, because the scene source starts with
// a uniform declaration that an unfinished #define would swallow.
unsigned buildProgram(bool es, const char* vertex, const char* fragment, const std::string& defines) {
  // Both stages share this one head, which keeps the vertex outputs and fragment inputs chosen by
  // the FC_ switches in step.
  const std::string head = header(es) + defines;
  const unsigned vs = compile(GL_VERTEX_SHADER, head + vertex);
  const unsigned fs = compile(GL_FRAGMENT_SHADER, head + fragment);
  const unsigned program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Deleting an attached shader only marks it: GL keeps it until the program itself is deleted.
  // Doing it here leaves the caller with a single name to look after.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    std::fprintf(stderr, "firecrew: shader link failed: %s\n", log);
  }
  // The caller owns the program and frees it with glDeleteProgram. The name is returned whether or
  // not the link succeeded; a failure shows up only as the message on stderr.
  return program;
}

}  // namespace fc::frontend::shaders
