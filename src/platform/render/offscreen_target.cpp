/*
 * Keeps two framebuffers of one size: one with colour and depth that is drawn into, and one with a
 * single-sample colour buffer that pixels are read from. Prepare builds both or neither,
 * BindForDrawing selects the first, and Resolve copies its colour into the second and leaves that
 * one bound for reading. The calls go in that order, with the GL context that owns the buffers
 * current.
 */
#include "platform/render/offscreen_target.h"

#include <algorithm>

namespace wisp {

namespace {
GLuint Renderbuffer(GLenum format, int width, int height, int samples) {
  GLuint rb = 0;
  glGenRenderbuffers(1, &rb);
  glBindRenderbuffer(GL_RENDERBUFFER, rb);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
  return rb;
}
}  // namespace

OffscreenTarget::~OffscreenTarget() { Destroy(); }

void OffscreenTarget::Destroy() {
  if (drawFbo_) glDeleteFramebuffers(1, &drawFbo_);
  if (readFbo_) glDeleteFramebuffers(1, &readFbo_);
  for (GLuint rb : {color_, depth_, resolved_})
    if (rb) glDeleteRenderbuffers(1, &rb);
  drawFbo_ = readFbo_ = color_ = depth_ = resolved_ = 0;
  width_ = height_ = samples_ = 0;
}

bool OffscreenTarget::Prepare(int width, int height, int samples) {
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // Clamped before the comparison below, so asking for 16 samples where the limit is 8 finds the
  // existing 8-sample buffers instead of rebuilding them on each call.
  samples = std::clamp(samples, 0, static_cast<int>(maxSamples));
  if (drawFbo_ && width == width_ && height == height_ && samples == samples_) return true;
  Destroy();
  width_ = width;
  height_ = height;
  samples_ = samples;
  color_ = Renderbuffer(GL_RGBA8, width, height, samples);
  depth_ = Renderbuffer(GL_DEPTH_COMPONENT24, width, height, samples);
  // Single-sample, because glReadPixels cannot read a multisampled framebuffer.
  resolved_ = Renderbuffer(GL_RGBA8, width, height, 0);
  glGenFramebuffers(1, &drawFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const bool drawOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glGenFramebuffers(1, &readFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, readFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolved_);
  const bool readOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  // Destroy also zeroes the size and names, so the next Prepare builds again rather than reusing a
  // half-made pair.
  if (!drawOk || !readOk) Destroy();
  return drawOk && readOk;
}

void OffscreenTarget::BindForDrawing() const { glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_); }

void OffscreenTarget::Resolve() const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, readFbo_);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, readFbo_);
}

}  // namespace wisp
