// Components that change the look of a level object's renderers. The materials of an object are
// its ShapeRenderers in order (one per part of the mesh), so `specificMaterialIndex` 1 is the
// object's second renderer.
//   MaterialMorpher    animates the colour of the materials to a target colour
//   MaterialRandomizer gives the renderer a look drawn from a list
//   MaterialSwitch     cycles through a list of looks, one every `delay` seconds
//   ShaderValueTween   animates a named float property of the material to 0
//   TextureRoller      scrolls the picture along v, endlessly
#pragma once

#include <string>
#include <vector>

#include "platform/reflect/event_list.h"
#include "platform/render/shape_renderer.h"
#include "platform/scene/component.h"

namespace wisp {

class MaterialMorpher : public Component {
 public:
  Color targetColor{1, 1, 1, 1};
  float duration = 3;             // seconds
  bool morphAtStart = false;
  bool loop = false;              // there and back instead of one run
  int specificMaterialIndex = -1; // −1: every material

  void AutoMorph();
  void Morph(ShapeRenderer* rend);
  void Morph(ShapeRenderer* rend, const Color& c);
  // "#RRGGBB", "#RRGGBBAA" or a colour name; anything else morphs to transparent black.
  void MorphColor(std::string colorString);
  void SetSpecificPropertyZero(std::string property);

  void Start() override;
};

class MaterialRandomizer : public Component {
 public:
  std::vector<Material> possibleMaterials;
  bool randomizeAtStart = false;

  void Randomize();
  void Start() override;
};

class MaterialSwitch : public Component {
 public:
  std::vector<Material> Materials;
  Ref<ShapeRenderer> Renderer;
  float delay = 2;         // seconds between switches
  // ---- run-time state ----
  int matIndex = -1;
  float nextMaterial = 0;  // game time of the next switch

  void FixedUpdate() override;
};

class ShaderValueTween : public Component {
 public:
  std::string val;       // the float property to animate
  float duration = 2.5f; // seconds
  EventList OnCompleted;

  void TweenValueToZero();
};

class TextureRoller : public Component {
 public:
  static constexpr float kRollDistance = 5;  // texture units along v per roll
  static constexpr float kRollTime = 2;      // seconds per roll

  Ref<ShapeRenderer> selfRenderer;  // found when it starts

  void ActivateRoll();
  void Start() override;
};

}  // namespace wisp
