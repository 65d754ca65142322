// Draws what the engine layer holds: every camera's view of the meshes,
// strips, lines, trails and particles, then the UI canvases and the debug
// overlay. Geometry is batched per material kind and texture on the CPU so a
// battle of a thousand units costs a handful of draw calls.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace sl {

class Camera;
class Texture;

class GlRenderer {
 public:
  static std::unique_ptr<GlRenderer> Create(std::string* error);
  ~GlRenderer();

  void Render(int width, int height);
  // Reads back the frame just drawn and writes it as PNG.
  bool SaveScreenshot(const std::string& path, int width, int height, std::string* error);
  int LastDrawCalls() const { return drawCalls_; }

  struct Vertex {
    float px, py, pz;
    float nx, ny, nz;
    float u, v;
    float r, g, b, a;
  };
  struct Batch {
    bool lit = true;
    bool additive = false;
    bool soft = false;  // particles: round, soft-edged quads
    unsigned texture = 0;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
  };

 private:
  GlRenderer() = default;
  bool Init(std::string* error);
  void DrawCamera(const Camera& cam, int width, int height);
  void DrawUI(int width, int height);
  void Flush(Batch& batch, const Matrix4x4& viewProj);
  // Render textures (GlRenderTexture.cpp): a camera drawn into its texture
  // and read back; the GL texture a raw image of a render texture shows.
  void DrawIntoTexture(const Camera& cam);
  unsigned RenderTargetFor(const Texture& face);
  void ReleaseRenderTargets();
  unsigned TextureFor(const std::string& resourcePath);
  unsigned TextureFor(const Texture& texture);

  unsigned litProgram_ = 0, unlitProgram_ = 0;
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
  unsigned whiteTexture_ = 0;
  std::map<std::string, unsigned> textures_;
  std::map<const Texture*, std::pair<unsigned, unsigned>> uiTextures_;  // texture -> (gl id, version)
  struct Target {
    unsigned framebuffer = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    unsigned version = 0;  // the render texture's version right after the read-back
  };
  std::map<const void*, Target> targets_;  // per render texture
  std::map<const void*, std::pair<unsigned, unsigned>> uploadedTargets_;  // render texture -> (gl id, version)
  int drawCalls_ = 0;
};

}  // namespace sl
