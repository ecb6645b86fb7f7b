// Every shader must also build as GLSL ES 3.00 for phone browsers; Mesa's desktop contexts
// compile ES shaders, so this machine can check it.
#include "platform/render/gl.h"
#include "platform/render/model_shaders.h"
#include "platform/render/shader.h"
#include "platform/render/shaders.h"
#include "render_fixture.h"

namespace wisp {
namespace {

// Takes the render fixture for its offscreen GL check; the tests compile shaders and draw no
// scene.
class ShaderPortabilityTest : public testing::RenderTest {};

TEST_F(ShaderPortabilityTest, EveryShaderBuildsAsDesktopAndEsGlsl) {
  WISP_REQUIRE_OFFSCREEN_GL();
  for (const char* header : {kGlslHeaderDesktop, kGlslHeaderEs}) {
    for (const shaders::Source* source : shaders::kAll) {
      // A new shader for each pairing of header and source keeps one failed build from affecting
      // the next.
      Shader shader;
      std::string error;
      EXPECT_TRUE(shader.Build(source->name, source->vertex, source->fragment, error, header))
          << header << error;
    }
  }
}

TEST_F(ShaderPortabilityTest, TheModelShaderBuildsWithTheWorldAndShadowFragmentsBothWays) {
  WISP_REQUIRE_OFFSCREEN_GL();
  // Kept in a local because the builds below use a pointer into its text.
  const std::string vertex = shaders::ModelVertexSource();
  for (const char* header : {kGlslHeaderDesktop, kGlslHeaderEs}) {
    // The model's vertex stage must link with both fragment stages, so what it passes on has to
    // match what each reads.
    for (const char* fragment : {shaders::kWorld.fragment, shaders::kShadow.fragment}) {
      Shader shader;
      std::string error;
      EXPECT_TRUE(shader.Build("model", vertex.c_str(), fragment, error, header)) << header << error;
    }
  }
}

TEST_F(ShaderPortabilityTest, ABrokenShaderReportsTheStageAndTheCompilersMessage) {
  WISP_REQUIRE_OFFSCREEN_GL();
  Shader shader;
  std::string error;
  // The vertex stage is valid and the fragment stage names something undeclared, so the message
  // must point at the fragment stage.
  EXPECT_FALSE(shader.Build("broken", "void main() { gl_Position = vec4(0.0); }", "void main() { nonsense; }", error));
  EXPECT_NE(error.find("broken fragment shader"), std::string::npos) << error;
  EXPECT_FALSE(shader.valid());
}

}  // namespace
}  // namespace wisp
