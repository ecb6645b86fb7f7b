/*
 * Turns the sky colour and the scene's Light components into the light values of one frame.
 * Ambient light comes from the sky alone, the first enabled directional light found becomes the
 * key light, and enabled lights of other types with a positive range become point lights, sorted
 * by distance and cut to the limit.
 */
#include "platform/render/scene_lighting.h"

#include <algorithm>

#include "platform/render/color_space.h"
#include "platform/render/light.h"
#include "platform/scene/scene.h"

namespace wisp {

namespace {
Vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }
Vec3 LinearRgb(const Color& c) { return SrgbToLinear(Rgb(c)); }

void SetAmbient(SceneLighting& out, const Color& sky) {
  // The sky tints the shadows so they read as part of the same world; the ground half is a
  // darker, warmer bounce.
  const Vec3 s = Rgb(sky);
  // Mixed and dimmed as sRGB, then converted: a sky red of 0.53 becomes 0.7415 after the mix and
  // about 0.386 after scaling.
  out.skyAmbient = SrgbToLinear(glm::mix(s, Vec3(1), 0.45f) * 0.52f);
  out.groundAmbient = SrgbToLinear(glm::mix(s, Vec3(0.62f, 0.52f, 0.42f), 0.6f) * 0.34f);
}
}  // namespace

SceneLighting GatherSceneLighting(const Color& sky, const Vec3& cameraPosition) {
  SceneLighting out;
  SetAmbient(out, sky);
  SceneManager& scenes = SceneManager::Get();
  // A Light found here keeps the default away even when it is disabled, so switching lights off
  // can leave a scene with ambient light only.
  if (!scenes.FindObjectOfType<Light>(true)) {
    out.keyDirection = glm::normalize(kDefaultKeyDirection);
    out.keyColor = SrgbToLinear(kDefaultKeyColor);
    return out;
  }
  bool haveKey = false;
  for (Light* light : scenes.FindObjectsOfType<Light>()) {
    if (!light->enabled()) continue;
    const Vec3 color = LinearRgb(light->color) * std::max(light->intensity, 0.0f);
    if (light->lightType == LightType::Directional) {
      if (haveKey) continue;
      haveKey = true;
      out.keyDirection = glm::normalize(light->transform().forward());
      out.keyColor = color;
    } else if (light->range > 0) {
      out.points.push_back({light->transform().position(), color, light->range});
    }
  }
  // Stable, so lights at equal distance keep the order they were found in when the list is cut.
  std::stable_sort(out.points.begin(), out.points.end(), [&](const PointLightInfo& a, const PointLightInfo& b) {
    return glm::distance(a.position, cameraPosition) < glm::distance(b.position, cameraPosition);
  });
  if (out.points.size() > SceneLighting::kMaxPointLights) out.points.resize(SceneLighting::kMaxPointLights);
  return out;
}

}  // namespace wisp
