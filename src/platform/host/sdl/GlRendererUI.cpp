// The UI canvases, drawn over the battlefield in screen pixels from the UI
// layer's draw list. The list is asked for every frame (the UI keeps it
// while nothing changes), but drawn again only where it differs from the
// last frame's: the triangles whose vertices moved or changed colour mark a
// rectangle, which is restored from the kept picture of the cameras and
// redrawn with the whole list clipped to it.
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/host/sdl/GlRenderer.h"
#include "platform/image/Texture.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/UIDrawList.h"

namespace sl {
namespace {

// Rectangles are x, y, width, height in whole pixels.
bool Intersect(const int* a, const int* b, int* out) {
  int x0 = std::max(a[0], b[0]), y0 = std::max(a[1], b[1]);
  int x1 = std::min(a[0] + a[2], b[0] + b[2]), y1 = std::min(a[1] + a[3], b[1] + b[3]);
  out[0] = x0;
  out[1] = y0;
  out[2] = std::max(0, x1 - x0);
  out[3] = std::max(0, y1 - y0);
  return out[2] > 0 && out[3] > 0;
}

// The version of what a texture shows: a render target's changes with
// every picture its camera takes.
unsigned ContentVersion(const Texture& t) {
  if (!t.isRenderTarget()) return t.version();
  const RenderTexture* rt = RenderTexture::ForTexture(t);
  return rt ? rt->version() : 0;
}

// A changed area in screen pixels; boxes near each other are drawn as one.
struct DirtyBox {
  float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  void Grow(Vector2 p) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  void Grow(const DirtyBox& o) {
    Grow(Vector2{o.x0, o.y0});
    Grow(Vector2{o.x1, o.y1});
  }
  bool Near(const DirtyBox& o, float gap) const {
    return o.x0 <= x1 + gap && x0 <= o.x1 + gap && o.y0 <= y1 + gap && y0 <= o.y1 + gap;
  }
};

// Few boxes: each redrawn area costs a pass over the UI's commands.
void AddDirty(std::vector<DirtyBox>& boxes, DirtyBox b) {
  constexpr float kGap = 32;
  constexpr std::size_t kMaxBoxes = 6;
  for (std::size_t i = 0; i < boxes.size();) {
    if (boxes[i].Near(b, kGap)) {
      b.Grow(boxes[i]);
      boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(i));
      i = 0;
    } else {
      ++i;
    }
  }
  boxes.push_back(b);
  if (boxes.size() > kMaxBoxes) {
    for (std::size_t i = 1; i < boxes.size(); ++i) boxes[0].Grow(boxes[i]);
    boxes.resize(1);
  }
}

}  // namespace

std::vector<std::array<int, 4>> GlRenderer::ComposeUI(int width, int height, bool worldChanged) {
  const UIDrawList& list = UIDrawList::Build();
  // The same revision is the same geometry: nothing to compare.
  const bool sameList = haveUi_ && list.revision == lastUiRevision_;
  std::vector<UICommand> commands;
  commands.reserve(list.commands.size());
  for (const UIDrawCommand& cmd : list.commands) {
    UICommand c;
    c.texture = {cmd.texture.get(), cmd.texture ? ContentVersion(*cmd.texture) : 0};
    c.glTexture = cmd.texture ? TextureFor(*cmd.texture) : 0;
    c.clipped = cmd.clipped;
    if (cmd.clipped) {
      c.clip[0] = static_cast<int>(cmd.clip.x);
      c.clip[1] = static_cast<int>(cmd.clip.y);
      c.clip[2] = static_cast<int>(std::max(0.0f, cmd.clip.width));
      c.clip[3] = static_cast<int>(std::max(0.0f, cmd.clip.height));
    }
    c.firstIndex = cmd.firstIndex;
    c.indexCount = cmd.indexCount;
    commands.push_back(c);
  }
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(list.vertices.data());
  const std::size_t byteCount = list.vertices.size() * sizeof(UIDrawVertex);
  auto sameCommand = [](const UICommand& a, const UICommand& b) {
    return a.texture == b.texture && a.glTexture == b.glTexture && a.clipped == b.clipped &&
           std::memcmp(a.clip, b.clip, sizeof a.clip) == 0 && a.firstIndex == b.firstIndex &&
           a.indexCount == b.indexCount;
  };
  const bool sameShape = haveUi_ && commands.size() == lastUiCommands_.size() &&
                         std::equal(commands.begin(), commands.end(), lastUiCommands_.begin(), sameCommand) &&
                         (sameList || (list.indices == lastUiIndices_ && byteCount == lastUiVertices_.size()));
  const int screen[4] = {0, 0, width, height};
  bool full = worldChanged || !sameShape;
  std::vector<DirtyBox> dirty;
  if (!full && !sameList) {
    // Where the geometry changed: every triangle with a changed vertex, at
    // its old place and its new one.
    const auto* old = reinterpret_cast<const UIDrawVertex*>(lastUiVertices_.data());
    const std::size_t n = list.vertices.size();
    std::vector<bool> changed(n);
    for (std::size_t i = 0; i < n; ++i) changed[i] = std::memcmp(&old[i], &list.vertices[i], sizeof(UIDrawVertex)) != 0;
    for (std::size_t k = 0; k + 2 < list.indices.size(); k += 3) {
      const std::uint32_t* t = &list.indices[k];
      if (!changed[t[0]] && !changed[t[1]] && !changed[t[2]]) continue;
      DirtyBox b;
      for (int j = 0; j < 3; ++j) {
        b.Grow(old[t[j]].position);
        b.Grow(list.vertices[t[j]].position);
      }
      AddDirty(dirty, b);
    }
  }
  std::vector<std::array<int, 4>> areas;
  if (full) {
    areas.push_back({0, 0, width, height});
  } else {
    for (const DirtyBox& b : dirty) {
      // A pixel more on each side for filtering at the edges.
      const int rect[4] = {static_cast<int>(std::floor(b.x0)) - 2, static_cast<int>(std::floor(b.y0)) - 2,
                           static_cast<int>(std::ceil(b.x1 - b.x0)) + 4, static_cast<int>(std::ceil(b.y1 - b.y0)) + 4};
      std::array<int, 4> area;
      if (Intersect(rect, screen, area.data())) areas.push_back(area);
    }
  }
  const bool partial = !areas.empty();
  if (!partial) return {};  // the kept frame is still right
  if (!sameList && (!haveUi_ || byteCount != lastUiVertices_.size() ||
                    std::memcmp(bytes, lastUiVertices_.data(), byteCount) != 0 || list.indices != lastUiIndices_)) {
    uiVertices_.clear();
    uiVertices_.reserve(list.vertices.size());
    for (const UIDrawVertex& v : list.vertices)
      uiVertices_.push_back({v.position.x, v.position.y, 0, 0, 0, 1, v.uv.x, v.uv.y, v.color.r / 255.0f,
                             v.color.g / 255.0f, v.color.b / 255.0f, v.color.a / 255.0f});
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertices_.size() * sizeof(Vertex)), uiVertices_.data(),
                 GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
                 list.indices.data(), GL_DYNAMIC_DRAW);
  }
  // The picture under the UI, where it is drawn again.
  lastUiCommands_ = std::move(commands);
  for (const auto& area : areas) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, world_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame_.fbo);
    glBlitFramebuffer(area[0], area[1], area[0] + area[2], area[1] + area[3], area[0], area[1], area[0] + area[2],
                      area[1] + area[3], GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, frame_.fbo);
    DrawUICommands(width, height, area.data());
  }
  if (!sameList) {
    lastUiVertices_.assign(bytes, bytes + byteCount);
    lastUiIndices_ = list.indices;
  }
  lastUiRevision_ = list.revision;
  haveUi_ = true;
  return areas;
}

void GlRenderer::DrawUICommands(int width, int height, const int* scissor) {
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  Matrix4x4 screen = Matrix4x4::Orthographic(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1);
  glUseProgram(unlitProgram_);
  glUniformMatrix4fv(glGetUniformLocation(unlitProgram_, "uViewProj"), 1, GL_FALSE, &screen.m[0][0]);
  glUniform1i(glGetUniformLocation(unlitProgram_, "uTex"), 0);
  glUniform1i(glGetUniformLocation(unlitProgram_, "uSoft"), 0);
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(uiVao_);
  const int whole[4] = {0, 0, width, height};
  for (const UICommand& cmd : lastUiCommands_) {
    int box[4];
    if (!Intersect(cmd.clipped ? cmd.clip : whole, scissor ? scissor : whole, box)) continue;
    glEnable(GL_SCISSOR_TEST);
    glScissor(box[0], box[1], box[2], box[3]);
    glBindTexture(GL_TEXTURE_2D, cmd.glTexture ? cmd.glTexture : whiteTexture_);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(cmd.firstIndex) * sizeof(std::uint32_t)));
    ++drawCalls_;
  }
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace sl
