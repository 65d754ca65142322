// Render textures in the window: a camera with a target texture draws into
// a framebuffer of its own, and the pixels come back to the engine's texture
// (so the game and the tests can read them). A raw image of a render texture
// shows that framebuffer's colour directly, or, when the game wrote the
// pixels itself (the paint canvas), an upload of them.
#include <epoxy/gl.h>

#include "platform/host/sdl/GlRenderer.h"
#include "platform/image/Texture.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"

namespace sl {

void GlRenderer::DrawIntoTexture(const Camera& cam) {
  RenderTexture& rt = *cam.targetTexture;
  Target& t = targets_[&rt];
  if (t.framebuffer == 0 || t.width != rt.width() || t.height != rt.height()) {
    if (t.framebuffer) {
      glDeleteFramebuffers(1, &t.framebuffer);
      glDeleteTextures(1, &t.color);
      glDeleteRenderbuffers(1, &t.depth);
    }
    t.width = rt.width();
    t.height = rt.height();
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  DrawCamera(cam, t.width, t.height);
  // The pixels go back to the engine's texture, bottom row first.
  auto& pixels = rt.WritablePixels();
  pixels.resize(static_cast<std::size_t>(t.width) * t.height);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  t.version = rt.version();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

unsigned GlRenderer::RenderTargetFor(const Texture& face) {
  RenderTexture* rt = RenderTexture::ForTexture(face);
  if (!rt) return whiteTexture_;
  // Still what the camera drew: no copy needed.
  if (auto it = targets_.find(rt); it != targets_.end() && it->second.version == rt->version())
    return it->second.color;
  auto& [id, version] = uploadedTargets_[rt];
  if (id != 0 && version == rt->version()) return id;
  if (id == 0) {
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rt->width(), rt->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               rt->pixels().data());
  version = rt->version();
  return id;
}

void GlRenderer::ReleaseRenderTargets() {
  for (auto& [rt, t] : targets_) {
    glDeleteFramebuffers(1, &t.framebuffer);
    glDeleteTextures(1, &t.color);
    glDeleteRenderbuffers(1, &t.depth);
  }
  targets_.clear();
  for (auto& [rt, entry] : uploadedTargets_) glDeleteTextures(1, &entry.first);
  uploadedTargets_.clear();
}

}  // namespace sl
