/*
 * Holds the model vertex shader as text and puts the size limits in front of it as defines, so the
 * C++ arrays and the shader's agree.
 */
#include "platform/render/model_shaders.h"

#include "platform/model/model.h"

namespace wisp::shaders {

namespace {
// Morphs are applied before the skin, as the deltas belong to the unbent mesh. In morphDelta,
// target 1's normal for vertex 7 of 500 is texel (1 * 2 + 1) * 500 + 7 = 1507, which is column 483
// of row 1.
const char* const kModelVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aJoints;
layout(location = 5) in vec4 aWeights;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform mat4 uLightViewProj;
uniform float uShadowOffset;
uniform mat4 uJoints[MAX_JOINTS];
uniform int uSkinned;
uniform highp sampler2D uMorphs;
uniform int uMorphCount;
uniform int uVertexCount;
uniform vec4 uMorphWeights[MAX_MORPHS / 4];
out vec3 vWorldPos;
out vec3 vNormal;
out vec4 vShadowPos;
out vec2 vUv;

vec3 morphDelta(int target, int kind) {
  int texel = (target * 2 + kind) * uVertexCount + gl_VertexID;
  return texelFetch(uMorphs, ivec2(texel % MORPH_ROW, texel / MORPH_ROW), 0).xyz;
}

void main() {
  vec3 position = aPosition;
  vec3 normal = aNormal;
  for (int i = 0; i < MAX_MORPHS; ++i) {
    if (i >= uMorphCount) break;
    float w = uMorphWeights[i / 4][i % 4];
    if (w == 0.0) continue;
    position += w * morphDelta(i, 0);
    normal += w * morphDelta(i, 1);
  }
  mat4 skin = mat4(1.0);
  if (uSkinned == 1) {
    skin = aWeights.x * uJoints[int(aJoints.x)] + aWeights.y * uJoints[int(aJoints.y)] +
           aWeights.z * uJoints[int(aJoints.z)] + aWeights.w * uJoints[int(aJoints.w)];
  }
  vec4 world = uModel * (skin * vec4(position, 1.0));
  vWorldPos = world.xyz;
  vUv = aUv;
  vNormal = uNormalMatrix * (mat3(skin) * normal);
  // Looked up a little off the surface, so a surface does not shade itself.
  vShadowPos = uLightViewProj * vec4(world.xyz + normalize(vNormal) * uShadowOffset, 1.0);
  gl_Position = uViewProj * world;
}
)";
}  // namespace

// The array sizes divide by 4 and drop the remainder: a limit of 6 would leave one vec4 and no
// room for two weights.
static_assert(kMaxMorphTargets % 4 == 0, "morph weights are passed four to a vec4");

// The text has no #version line, which GLSL wants ahead of these defines, so it must be put in
// front before compiling.
std::string ModelVertexSource() {
  return "#define MAX_JOINTS " + std::to_string(kMaxJoints) + "\n#define MAX_MORPHS " + std::to_string(kMaxMorphTargets) +
         "\n#define MORPH_ROW " + std::to_string(kMorphTextureWidth) + "\n" + kModelVertex;
}

}  // namespace wisp::shaders
