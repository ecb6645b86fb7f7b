// The OpenGL API as the renderer uses it: desktop OpenGL 3.3 core, or OpenGL ES 3.0 where the
// build targets phones and browsers (WISP_GLES). Only files of render/ include this.
#pragma once

#if defined(WISP_GLES) || defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#define WISP_GLSL_HEADER "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n"
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#define WISP_GLSL_HEADER "#version 330 core\n"
#endif

// Every shader of the renderer is written in the common subset of GLSL 3.30 and GLSL ES 3.00;
// this is the line it is compiled with, the ES one in tests that check portability.
inline constexpr const char* kGlslHeaderDesktop = "#version 330 core\n";
inline constexpr const char* kGlslHeaderEs = "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";

// The depth buffer's clear value; desktop GL 3.3 spells it in doubles, GL ES in floats.
inline void ClearDepthTo(float depth) {
#if defined(WISP_GLES) || defined(__EMSCRIPTEN__)
  glClearDepthf(depth);
#else
  glClearDepth(depth);
#endif
}

// Blending of see-through colour over what is drawn; the target's alpha stays opaque.
inline void EnableBlendOver() {
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}
