// The kept frame's framebuffers: the cameras' picture (drawn multisampled
// where the driver can, and resolved) and the finished frame with the UI.
#include <epoxy/gl.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/host/sdl/GlRenderer.h"

namespace sl {
namespace {

// The renderbuffer stays bound and belongs to the caller; ReleaseFrameTargets deletes it.
unsigned Storage(GLenum format, int samples, int width, int height) {
  GLuint rb = 0;
  glGenRenderbuffers(1, &rb);
  glBindRenderbuffer(GL_RENDERBUFFER, rb);
  if (samples > 0)
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
  else
    glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
  return rb;
}

}  // namespace

void GlRenderer::EnsureFrameTargets(int width, int height) {
  if (frame_.fbo && width == frameWidth_ && height == frameHeight_) return;
  // The old names must go first, since make overwrites them; without this every resize would leak
  // them.
  ReleaseFrameTargets();
  frameWidth_ = width;
  frameHeight_ = height;
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // A limit of 8 gives 4 samples, 3 gives 3, and 1 gives 0, which means no multisampling.
  samples_ = maxSamples >= 2 ? std::min(4, static_cast<int>(maxSamples)) : 0;
  auto make = [&](Framebuffer& f, int samples, bool depth) {
    glGenFramebuffers(1, &f.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, f.fbo);
    f.color = Storage(GL_RGBA8, samples, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, f.color);
    if (depth) {
      // Depth takes the colour's sample count, as a framebuffer with differing counts is
      // incomplete.
      f.depth = Storage(GL_DEPTH_COMPONENT24, samples, width, height);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, f.depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      Log::Error("the frame's framebuffer is incomplete at " + std::to_string(width) + " x " + std::to_string(height));
  };
  if (samples_) make(msaa_, samples_, true);
  // Depth sits where the cameras draw: in msaa_ if there is one, otherwise here.
  make(world_, 0, samples_ == 0);
  make(frame_, 0, false);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // New storage has undefined content, so nothing counts as kept; with haveUi_ false ComposeUI
  // redraws the whole area.
  haveWorld_ = false;
  haveUi_ = false;
  windowChanges_.clear();
}

void GlRenderer::ReleaseFrameTargets() {
  // Each entry is reset after its names are deleted, so a second call deletes nothing.
  for (Framebuffer* f : {&msaa_, &world_, &frame_}) {
    if (f->fbo) glDeleteFramebuffers(1, &f->fbo);
    if (f->color) glDeleteRenderbuffers(1, &f->color);
    if (f->depth) glDeleteRenderbuffers(1, &f->depth);
    *f = {};
  }
  lastPasses_.clear();
  haveWorld_ = false;
  haveUi_ = false;
  windowChanges_.clear();
}

}  // namespace sl
