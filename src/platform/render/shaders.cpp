/*
 * Supplies the GLSL text of five programs as vertex and fragment pairs held in raw strings. Two of
 * them work together: the shadow program writes depth as the key light sees it, and the world
 * program transforms its points by the same uLightViewProj and compares against that depth. The
 * attribute locations are fixed in the text, so vertex buffers must use the same numbers. Uniforms
 * are found by name, so renaming one here also means changing the code that sets it.
 */
#include "platform/render/shaders.h"

namespace wisp::shaders {

// Light adds up from a ground-to-sky ambient, the shadowed key light and at most eight point
// lights; a larger uPointCount is cut off by the loop. Emissive shapes skip lighting, exposure and
// shoulder but still get their own rim and fog. Back faces flip the normal, so flat shapes are lit
// from both sides. Points outside the shadow map count as lit. With uShadowStrength 0.6 and three
// of nine samples lit, visibility is 0.4 + 0.6 / 3 = 0.6. With uWrap 0.5, a surface edge-on to the
// light still gets 0.5 / 1.5, about 0.33. Fog works on linear colour, so toSrgb must stay last.
const Source kWorld = {"world", R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform mat4 uLightViewProj;
uniform float uShadowOffset;
uniform vec4 uTexRect;
uniform vec2 uTexOffset;
out vec3 vWorldPos;
out vec3 vNormal;
out vec4 vShadowPos;
out vec2 vUv;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorldPos = world.xyz;
  vUv = mix(uTexRect.xy, uTexRect.zw, aUv) + uTexOffset;
  vNormal = uNormalMatrix * aNormal;
  // Looked up a little off the surface, so a surface does not shade itself.
  vShadowPos = uLightViewProj * vec4(world.xyz + normalize(vNormal) * uShadowOffset, 1.0);
  gl_Position = uViewProj * world;
}
)",
                       R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec4 vShadowPos;
in vec2 vUv;
uniform vec4 uColor;
uniform float uEmissive;
uniform float uIntensity;
uniform float uTextured;
uniform sampler2D uTexture;
uniform vec3 uCameraPos;
uniform vec3 uKeyDir;
uniform vec3 uKeyColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uWrap;
uniform float uRim;
uniform float uSpecular;
uniform float uKeyStrength;
uniform int uPointCount;
uniform vec3 uPointPos[8];
uniform vec3 uPointColor[8];
uniform float uPointRange[8];
uniform sampler2DShadow uShadowMap;
uniform float uShadowOn;
uniform float uShadowStrength;
uniform vec3 uExposure;
uniform vec4 uOwnRim;  // rgb: the shape's rim colour (linear), a: its strength
out vec4 fragColor;

// How much of the key light reaches this point: 1 in the open, soft at shadow edges.
float keyVisibility() {
  if (uShadowOn < 0.5) return 1.0;
  vec3 p = vShadowPos.xyz / vShadowPos.w * 0.5 + 0.5;
  if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
  vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
  float lit = 0.0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x) lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * texel * 1.25, p.z));
  return mix(1.0 - uShadowStrength, 1.0, lit / 9.0);
}

// Keeps linear colours as they are up to 0.9 and rolls brighter light off instead of clipping.
vec3 shoulder(vec3 c) {
  return min(c, 0.9) + 0.1 * (1.0 - exp(-max(c - 0.9, 0.0) / 0.1));
}

// The sRGB encoding of a linear colour, for a target that stores what it is given.
vec3 toSrgb(vec3 c) {
  c = clamp(c, 0.0, 1.0);
  vec3 low = c * 12.92;
  vec3 high = 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055;
  return mix(low, high, step(vec3(0.0031308), c));
}

// Diffuse light that wraps past the terminator, so the dark side stays soft and readable.
float wrapped(float nDotL) {
  return clamp((nDotL + uWrap) / (1.0 + uWrap), 0.0, 1.0);
}

void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 toEye = normalize(uCameraPos - vWorldPos);
  vec3 color = uColor.rgb * uIntensity;
  if (uTextured > 0.5) color *= texture(uTexture, vUv).rgb;
  if (uEmissive < 0.5) {
    vec3 light = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    float visible = keyVisibility();
    light += uKeyColor * (uKeyStrength * wrapped(dot(n, -uKeyDir)) * visible);
    for (int i = 0; i < 8; ++i) {
      if (i >= uPointCount) break;
      vec3 d = uPointPos[i] - vWorldPos;
      float dist = max(length(d), 1e-4);
      float fall = clamp(1.0 - (dist * dist) / (uPointRange[i] * uPointRange[i]), 0.0, 1.0);
      light += uPointColor[i] * (fall * fall) * wrapped(dot(n, d / dist));
    }
    vec3 halfway = normalize(toEye - uKeyDir);
    float specularLight = pow(max(dot(n, halfway), 0.0), 24.0) * uSpecular;
    // Rim light outlines the sides of things, not the ground seen at a grazing angle.
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * uRim * (1.0 - n.y * n.y);
    color = shoulder(uExposure * (color * light + uKeyColor * specularLight * visible + (uSkyAmbient + 0.25) * rim));
  }
  // The shape's own rim: a band along its silhouette, sharp towards the outer edge.
  float edge = smoothstep(0.35, 0.9, 1.0 - max(dot(n, toEye), 0.0));
  color = mix(color, uOwnRim.rgb, uOwnRim.a * edge);
  float dist = length(vWorldPos - uCameraPos) * uFogDensity;
  float fog = 1.0 - exp(-dist * dist);
  fragColor = vec4(toSrgb(mix(color, uFogColor, fog)), uColor.a);
}
)"};

// Pushes vertices outwards on screen by a fixed number of pixels. Scaling by uViewport makes the
// direction true in pixels, and multiplying by clip.w cancels the later perspective divide: uWidth
// 3 on a viewport 1200 wide gives 3 * 2 / 1200 = 0.005 of clip space, which is 3 pixels at any
// distance. A normal pointing straight along the view has almost no screen direction, so the
// length test avoids dividing by zero.
const Source kOutline = {"outline", R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec3 aSmoothNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec2 uViewport;
uniform float uWidth;
void main() {
  vec4 clip = uViewProj * uModel * vec4(aPosition, 1.0);
  vec2 dir = (uViewProj * vec4(uNormalMatrix * aSmoothNormal, 0.0)).xy * uViewport;
  if (dot(dir, dir) > 1e-10) dir = normalize(dir);
  clip.xy += dir * uWidth * 2.0 / uViewport * clip.w;
  gl_Position = clip;
}
)",
                         R"(
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)"};

// The corner offset is added after the view transform, which keeps the quad parallel to the screen
// however the camera turns. The disc ends where vCorner has length 1, so with corners at ±1 aSize
// is the diameter: size 2 puts the edge 1 unit from the centre. The lower bound on edge keeps the
// two smoothstep limits apart, since equal limits give an undefined result.
const Source kBillboard = {"billboard", R"(
layout(location = 0) in vec3 aCenter;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in float aSize;
layout(location = 3) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProj;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vec4 viewPos = uView * vec4(aCenter, 1.0);
  viewPos.xy += aCorner * aSize * 0.5;
  vCorner = aCorner;
  vColor = aColor;
  gl_Position = uProj * viewPos;
}
)",
                           R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float d = length(vCorner);
  float edge = max(fwidth(d), 1e-4);
  float alpha = 1.0 - smoothstep(1.0 - edge * 1.5, 1.0, d);
  fragColor = vec4(vColor.rgb, vColor.a * alpha);
}
)"};

// One vertex layout serves three kinds of quad, and vLocal changes meaning with vShape.x: pixels
// from the centre for shapes, texture coordinates for text and pictures. Pictures are divided by
// their alpha so that all three kinds output straight alpha and can share a blend mode; red 0.2 at
// alpha 0.5 becomes 0.4. For a box of half size (50, 20) and radius 8, the point (50, 0) has
// distance 0 and so alpha 0.5. Clip limits are compared with gl_FragCoord, so they count from the
// bottom left.
const Source kUi = {"ui", R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec4 aClip;
uniform vec2 uScreen;
out vec2 vLocal;
out vec4 vColor;
out vec4 vShape;
out vec4 vClip;
void main() {
  vLocal = aLocal;
  vColor = aColor;
  vShape = aShape;
  vClip = aClip;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)",
                    R"(
in vec2 vLocal;
in vec4 vColor;
in vec4 vShape;  // x: 0 shape, 1 text, 2 picture; yz: half size in pixels; w: corner radius
in vec4 vClip;   // pixels: x0, y0, x1, y1
uniform sampler2D uAtlas;
uniform sampler2D uPicture;  // premultiplied
out vec4 fragColor;

float roundedBox(vec2 p, vec2 halfSize, float radius) {
  vec2 q = abs(p) - halfSize + radius;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

void main() {
  if (gl_FragCoord.x < vClip.x || gl_FragCoord.y < vClip.y || gl_FragCoord.x > vClip.z || gl_FragCoord.y > vClip.w)
    discard;
  if (vShape.x > 1.5) {
    vec4 p = texture(uPicture, vLocal);
    vec3 straight = p.a > 0.0 ? p.rgb / p.a : vec3(0.0);
    fragColor = vec4(straight * vColor.rgb, p.a * vColor.a);
    return;
  }
  float sdf = texture(uAtlas, vLocal).r;
  float edge = max(fwidth(sdf), 1e-4) * 0.75;
  float alpha;
  if (vShape.x < 0.5) {
    alpha = clamp(0.5 - roundedBox(vLocal, vShape.yz, vShape.w), 0.0, 1.0);
  } else {
    alpha = smoothstep(0.5 - edge, 0.5 + edge, sdf);
  }
  fragColor = vec4(vColor.rgb, vColor.a * alpha);
}
)"};

// Only the depth matters here; the shadow framebuffer has no colour attachment, so the white
// output is dropped.
const Source kShadow = {"shadow", R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * uModel * vec4(aPosition, 1.0); }
)",
                        R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)"};

}  // namespace wisp::shaders
