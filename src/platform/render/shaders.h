// The renderer's GLSL sources, written in the common subset of GLSL 3.30 core and GLSL ES 3.00
// (no #version line: Shader::Build prepends it).
#pragma once

namespace wisp::shaders {

struct Source {
  const char* name;
  const char* vertex;
  const char* fragment;
};

extern const Source kWorld;      // lit shapes
extern const Source kOutline;    // inverted hulls of a constant pixel width
extern const Source kBillboard;  // camera-facing soft discs (beam dots, particles)
extern const Source kUi;         // 2D rectangles, circles and text
extern const Source kShadow;     // depth from the key light

inline constexpr const Source* kAll[] = {&kWorld, &kOutline, &kBillboard, &kUi, &kShadow};

}  // namespace wisp::shaders
