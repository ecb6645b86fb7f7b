// A second program that shares the world's fragment shader gets the world program's frame
// uniforms: floats, vectors, matrices, arrays and samplers, but not the ones it sets per draw.
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/shader.h"
#include "platform/render/uniform_copy.h"
#include "render_fixture.h"

namespace wisp {
namespace {

class UniformCopyTest : public testing::RenderTest {};

// Each uniform feeds gl_Position, and all three points are summed, because a linker may drop a
// uniform that nothing reads; its location would then be -1 and nothing could be compared.
const char* const kVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProj;
uniform vec3 uPoints[3];
void main() { gl_Position = uViewProj * vec4(aPosition + uPoints[0] + uPoints[1] + uPoints[2], 1.0); }
)";
// Everything is multiplied into fragColor to keep these uniforms active for the same reason.
const char* const kFragment = R"(
uniform float uFog;
uniform int uCount;
uniform vec4 uColor;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() { fragColor = uColor * uFog * float(uCount) * texture(uPicture, vec2(0.5)); }
)";

TEST_F(UniformCopyTest, EveryUniformButTheSkippedOnesArrives) {
  WISP_REQUIRE_OFFSCREEN_GL();
  PixelImage probe;
  std::string error;
  ASSERT_TRUE(RenderOffscreen(4, 4, probe, error));  // a current context
  Shader from, to;
  ASSERT_TRUE(from.Build("from", kVertex, kFragment, error)) << error;
  ASSERT_TRUE(to.Build("to", kVertex, kFragment, error)) << error;
  // glUniform calls write to the program in use, so from has to be current before the raw
  // glUniform3f below.
  from.Use();
  const Mat4 viewProj = glm::translate(Mat4(1), Vec3(1, 2, 3));
  from.Set("uViewProj", viewProj);
  from.Set("uFog", 0.25f);
  from.Set("uCount", 7);
  from.Set("uColor", Vec4(1, 2, 3, 4));
  from.Set("uPicture", 2);
  // Sets only the last element, so a copy that stops at the first element of an array is caught.
  glUniform3f(from.Location("uPoints[2]"), 5, 6, 7);
  UniformCopy copy({"uColor"});
  copy.Copy(from.id(), to.id());
  GLfloat f[16];
  GLint n = 0;
  glGetUniformfv(to.id(), to.Location("uViewProj"), f);
  EXPECT_EQ(glm::make_mat4(f), viewProj);
  glGetUniformfv(to.id(), to.Location("uFog"), f);
  EXPECT_EQ(f[0], 0.25f);
  glGetUniformiv(to.id(), to.Location("uCount"), &n);
  EXPECT_EQ(n, 7);
  glGetUniformiv(to.id(), to.Location("uPicture"), &n);
  EXPECT_EQ(n, 2);
  glGetUniformfv(to.id(), to.Location("uPoints[2]"), f);
  EXPECT_EQ(Vec3(f[0], f[1], f[2]), Vec3(5, 6, 7));
  // GL zeroes uniforms when a program links, so zeros here, against (1, 2, 3, 4) in from, show
  // that the copy left this one alone.
  glGetUniformfv(to.id(), to.Location("uColor"), f);
  EXPECT_EQ(Vec4(f[0], f[1], f[2], f[3]), Vec4(0)) << "skipped";
  GLint current = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &current);
  // Copy leaves the destination in use, although from was current when it was called.
  EXPECT_EQ(static_cast<GLuint>(current), to.id());
}

}  // namespace
}  // namespace wisp
