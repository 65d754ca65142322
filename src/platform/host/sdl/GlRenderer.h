// Draws what the engine layer holds: every camera's view of the meshes,
// strips, lines, trails and particles, then the UI canvases and the debug
// overlay. Geometry is batched per material kind and texture on the CPU so a
// battle of a thousand units costs a handful of draw calls.
// What did not change is not drawn again: the cameras' picture is kept in a
// framebuffer and redrawn only when their geometry differs from the last
// frame's, and the UI is redrawn only inside the rectangle its geometry
// changed in (the home screen's pulsing button, a counter), over that kept
// picture. The frame is then copied to the window.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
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
  // Something was drawn over the frame just copied to the window (the
  // developer overlay): the next frame copies all of it again, and so does
  // any later one whose window buffer is older than that.
  void WindowDrawnOver();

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
    bool operator==(const Batch& o) const;
  };
  // One camera's part of the picture: its viewport and clear, then its
  // batches in draw order (opaque first, blended last).
  struct CameraPass {
    int x = 0, y = 0, width = 0, height = 0;
    bool clearColor = false;
    float clear[3] = {0, 0, 0};
    Matrix4x4 viewProj;
    std::vector<Batch> batches;
    bool operator==(const CameraPass& o) const;
  };

 private:
  GlRenderer() = default;
  bool Init(std::string* error);
  // What a camera sees, as geometry (marks what it draws as drawn).
  CameraPass BuildCameraPass(const Camera& cam, int width, int height);
  void DrawPass(const CameraPass& pass);
  void DrawCamera(const Camera& cam, int width, int height) { DrawPass(BuildCameraPass(cam, width, height)); }
  // The frame's framebuffers at this size (GlRendererFrame.cpp).
  void EnsureFrameTargets(int width, int height);
  void ReleaseFrameTargets();
  // The UI over the kept picture of the cameras, redrawn where it changed;
  // returns those areas (x, y, width, height), the whole frame when the
  // cameras' picture changed.
  std::vector<std::array<int, 4>> ComposeUI(int width, int height, bool worldChanged);
  void DrawUICommands(int width, int height, const int* scissor);
  void Flush(const Batch& batch, const Matrix4x4& viewProj);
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

  // The kept frame: the cameras' picture drawn multisampled and resolved
  // into `world_`, the picture with the UI over it in `frame_`.
  struct Framebuffer {
    unsigned fbo = 0, color = 0, depth = 0;
  };
  int frameWidth_ = 0, frameHeight_ = 0;
  int samples_ = 0;
  Framebuffer msaa_, world_, frame_;
  // The areas of the last frames that changed, newest first: a window
  // buffer a few frames old is brought up to date from them.
  static constexpr std::size_t kKeptWindowChanges = 4;
  std::deque<std::vector<std::array<int, 4>>> windowChanges_;
  bool windowDrawnOver_ = false;
  std::vector<CameraPass> lastPasses_;
  bool haveWorld_ = false;
  // The UI geometry last uploaded, and each command's texture content.
  struct UITexture {
    const void* texture = nullptr;
    unsigned version = 0;
    bool operator==(const UITexture&) const = default;
  };
  std::vector<std::uint8_t> lastUiVertices_;
  std::vector<std::uint32_t> lastUiIndices_;
  std::uint64_t lastUiRevision_ = 0;
  struct UICommand {
    UITexture texture;
    unsigned glTexture = 0;
    bool clipped = false;
    int clip[4] = {0, 0, 0, 0};
    std::uint32_t firstIndex = 0, indexCount = 0;
  };
  std::vector<UICommand> lastUiCommands_;
  std::vector<Vertex> uiVertices_;
  unsigned uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0;
  bool haveUi_ = false;
};

}  // namespace sl
