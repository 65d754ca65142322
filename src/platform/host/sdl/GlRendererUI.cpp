// The UI canvases, drawn over the battlefield in screen pixels from the UI
// layer's draw list.
#include <epoxy/gl.h>

#include <algorithm>

#include "platform/host/sdl/GlRenderer.h"
#include "platform/image/Texture.h"
#include "platform/ui/UIDrawList.h"

namespace sl {

// Turns every draw command into a batch of its own with one Flush call, in list order, so with
// depth testing off a later command paints over an earlier one. An empty list returns before any
// GL state is changed.
void GlRenderer::DrawUI(int width, int height) {
  UIDrawList list = UIDrawList::Build();
  if (list.commands.empty()) return;
  Matrix4x4 screen = Matrix4x4::Orthographic(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  Batch batch;
  batch.lit = false;
  for (const UIDrawCommand& cmd : list.commands) {
    batch.vertices.clear();
    batch.indices.clear();
    batch.texture = cmd.texture ? TextureFor(*cmd.texture) : 0;
    for (std::uint32_t k = cmd.firstIndex; k < cmd.firstIndex + cmd.indexCount; ++k) {
      const UIDrawVertex& v = list.vertices[list.indices[k]];
      batch.vertices.push_back({v.position.x, v.position.y, 0, 0, 0, 1, v.uv.x, v.uv.y, v.color.r / 255.0f,
                                v.color.g / 255.0f, v.color.b / 255.0f, v.color.a / 255.0f});
      // Vertices are copied out once per index instead of being shared, so the new index list
      // simply counts 0, 1, 2 and on.
      batch.indices.push_back(static_cast<std::uint32_t>(batch.indices.size()));
    }
    if (cmd.clipped) {
      glEnable(GL_SCISSOR_TEST);
      // glScissor rejects negative sizes and keeps its previous box, so a negative width or height
      // becomes 0, which clips everything away.
      glScissor(static_cast<int>(cmd.clip.x), static_cast<int>(cmd.clip.y),
                static_cast<int>(std::max(0.0f, cmd.clip.width)), static_cast<int>(std::max(0.0f, cmd.clip.height)));
    }
    Flush(batch, screen);
    glDisable(GL_SCISSOR_TEST);
  }
  glEnable(GL_DEPTH_TEST);
}

}  // namespace sl
