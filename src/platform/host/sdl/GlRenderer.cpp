/*
 * Turns the scene's cameras and the UI into one finished picture in OpenGL and copies to the
 * window the parts its back buffer lacks. Create links the shaders and makes the shared buffers;
 * Render then runs once per frame. It first draws the cameras that have a target texture, then
 * redraws the kept world picture if its passes differ, lays the UI over it and blits the changed
 * areas. Both TextureFor overloads cache GL textures that live until the destructor, with a white
 * pixel as the fallback. A current GL context is needed from Create through destruction.
 */
#include "platform/host/sdl/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

#include "platform/core/Log.h"
#include "platform/host/sdl/GlWindowBuffer.h"
#include "platform/image/Image.h"
#include "platform/image/Texture.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace sl {
namespace {

// One light from the upper left and a sky/ground ambient keep low-poly
// shapes readable from the battlefield camera's angle.
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  vNormal = aNormal;
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
})";

// uLightDir is the way the light travels, hence the minus sign. A face pointing straight up gets
// diffuse of about 0.81 and the full sky ambient, so its colour is scaled by about 1.11, 1.16 and
// 1.23 and may clip at white. A face pointing straight down gets only the ground ambient.
const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform vec3 uLightDir;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, -uLightDir), 0.0);
  float sky = 0.5 + 0.5 * n.y;
  vec3 ambient = mix(vec3(0.32, 0.30, 0.28), vec3(0.50, 0.55, 0.62), sky);
  vec4 tex = texture(uTex, vUv);
  vec3 rgb = vColor.rgb * tex.rgb * (ambient + 0.75 * diffuse);
  fragColor = vec4(rgb, vColor.a * tex.a);
})";

// Skips location 1, the normal, yet keeps the other locations, so both programs can read the same
// vertex layout.
const char* kUnlitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
})";

const char* kUnlitFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uSoft;
out vec4 fragColor;
void main() {
  vec4 c = vColor * texture(uTex, vUv);
  if (uSoft == 1) {
    float d = length(vUv - vec2(0.5)) * 2.0;
    c.a *= clamp(1.0 - d * d, 0.0, 1.0);
  }
  if (c.a <= 0.002) discard;
  fragColor = c;
})";

// Returns 0 on failure and writes the driver's log to `error`, which must not be null.
unsigned Compile(GLenum type, const char* source, std::string* error) {
  GLuint s = glCreateShader(type);
#ifdef __EMSCRIPTEN__
  // One source for both: WebGL2 takes the same GLSL under the ES header.
  std::string es(source);
  const std::string desktop = "#version 330 core";
  // The version directive must come first in a shader, so only a match at position 0 is replaced.
  // The precision lines are added because ES fragment shaders have no default precision for
  // floats.
  if (es.compare(0, desktop.size(), desktop) == 0)
    es.replace(0, desktop.size(), "#version 300 es\nprecision highp float;\nprecision highp int;");
  // Points into `es`, which therefore has to live until glShaderSource has copied the text.
  source = es.c_str();
#endif
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    *error = std::string("shader: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

unsigned Link(const char* vs, const char* fs, std::string* error) {
  GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
  if (!v) return 0;
  GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
  if (!f) return 0;
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // Deleting an attached shader only marks it; GL frees it once the program that holds it is gone.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    *error = std::string("shader link: ") + log;
    return 0;
  }
  return p;
}

// Expects four bytes per pixel, bottom row first. `smooth` is for textures on models: mipmaps and
// repeating UVs. Without it the texture has a single level and clamps at its edges, so the
// minifying filter must not ask for mipmaps.
unsigned Upload(int w, int h, const std::uint8_t* pixels, bool smooth) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, smooth ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, smooth ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  if (smooth) glGenerateMipmap(GL_TEXTURE_2D);
  return t;
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(std::string* error) {
  std::unique_ptr<GlRenderer> r(new GlRenderer());
  // When Init fails, `r` goes out of scope and the destructor releases whatever was already made;
  // ids still 0 are skipped.
  if (!r->Init(error)) return nullptr;
  return r;
}

bool GlRenderer::Init(std::string* error) {
  litProgram_ = Link(kLitVertex, kLitFragment, error);
  unlitProgram_ = Link(kUnlitVertex, kUnlitFragment, error);
  if (!litProgram_ || !unlitProgram_) return false;
  // The batches' buffers are refilled for every draw; the UI's stay while
  // it does not change.
  auto vertexArray = [](unsigned& vao, unsigned& vbo, unsigned& ibo) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    // The vertex array must be bound first: it records the index buffer binding, and each
    // attribute pointer remembers the vertex buffer bound when it is set.
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    auto attrib = [](GLuint index, GLint size, std::size_t offset) {
      glEnableVertexAttribArray(index);
      glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offset));
    };
    // The locations match the layout numbers in the shaders. A Vertex is twelve floats, so the
    // stride is 48 bytes and the offsets are 0, 12, 24 and 32.
    attrib(0, 3, offsetof(Vertex, px));
    attrib(1, 3, offsetof(Vertex, nx));
    attrib(2, 2, offsetof(Vertex, u));
    attrib(3, 4, offsetof(Vertex, r));
  };
  vertexArray(vao_, vbo_, ibo_);
  vertexArray(uiVao_, uiVbo_, uiIbo_);
  // Sampling white leaves the vertex colour as it is, so untextured batches need no shader of
  // their own.
  const std::uint8_t white[4] = {255, 255, 255, 255};
  whiteTexture_ = Upload(1, 1, white, false);
  return true;
}

GlRenderer::~GlRenderer() {
  // Paths that failed to load map to whiteTexture_, so its id can be deleted here and again below;
  // GL ignores names that no longer exist.
  for (auto& [path, t] : textures_) glDeleteTextures(1, &t);
  for (auto& [tex, entry] : uiTextures_) glDeleteTextures(1, &entry.first);
  ReleaseRenderTargets();
  ReleaseFrameTargets();
  if (uiIbo_) glDeleteBuffers(1, &uiIbo_);
  if (uiVbo_) glDeleteBuffers(1, &uiVbo_);
  if (uiVao_) glDeleteVertexArrays(1, &uiVao_);
  if (whiteTexture_) glDeleteTextures(1, &whiteTexture_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (litProgram_) glDeleteProgram(litProgram_);
  if (unlitProgram_) glDeleteProgram(unlitProgram_);
}

unsigned GlRenderer::TextureFor(const std::string& resourcePath) {
  if (auto it = textures_.find(resourcePath); it != textures_.end()) return it->second;
  unsigned id = whiteTexture_;
  auto file = Resources::Locate(resourcePath, {".png", ""});
  std::string error;
  auto image = file ? Bitmap::LoadFile(*file, &error) : std::nullopt;
  if (image) {
    // Rows come top-down from the file; GL wants the bottom row first.
    std::vector<std::uint8_t> flipped(image->pixels().size());
    // Row y lands in row height - 1 - y: in an image four rows high, row 0 goes to row 3.
    std::size_t row = static_cast<std::size_t>(image->width()) * 4;
    for (int y = 0; y < image->height(); ++y)
      std::copy_n(image->pixels().begin() + static_cast<std::ptrdiff_t>(y * row), row,
                  flipped.begin() + static_cast<std::ptrdiff_t>((image->height() - 1 - y) * row));
    id = Upload(image->width(), image->height(), flipped.data(), true);
  } else {
    Log::Error("the texture is missing or broken: " + resourcePath + (error.empty() ? "" : ": " + error));
  }
  // Failures are stored too, as the white texture, so a missing file is looked for and logged once
  // per path rather than every frame.
  textures_[resourcePath] = id;
  return id;
}

// Caches by the texture's address and uploads again only when its version has moved on. The pixels
// are passed on unflipped, so they must already be bottom row first.
unsigned GlRenderer::TextureFor(const Texture& texture) {
  if (texture.isRenderTarget()) return RenderTargetFor(texture);
  auto it = uiTextures_.find(&texture);
  if (it != uiTextures_.end() && it->second.second == texture.version()) return it->second.first;
  if (texture.pixels().empty()) return whiteTexture_;
  // The known id gets new contents, and a new size if need be, so no second GL texture is made for
  // the same object.
  if (it != uiTextures_.end()) {
    glBindTexture(GL_TEXTURE_2D, it->second.first);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.pixels().data());
    it->second.second = texture.version();
    return it->second.first;
  }
  unsigned id = Upload(texture.width(), texture.height(), texture.pixels().data(), false);
  uiTextures_[&texture] = {id, texture.version()};
  return id;
}

void GlRenderer::Flush(const Batch& batch, const Matrix4x4& viewProj) {
  if (batch.indices.empty()) return;
  GLuint program = batch.lit ? litProgram_ : unlitProgram_;
  glUseProgram(program);
  // GL_FALSE means no transposing: GL takes the sixteen floats column by column, so the first
  // index of `m` selects the column.
  glUniformMatrix4fv(glGetUniformLocation(program, "uViewProj"), 1, GL_FALSE, &viewProj.m[0][0]);
  glUniform1i(glGetUniformLocation(program, "uTex"), 0);
  if (batch.lit) {
    Vector3 light = Vector3{0.45f, -0.8f, 0.35f}.Normalized();
    glUniform3f(glGetUniformLocation(program, "uLightDir"), light.x, light.y, light.z);
  } else {
    glUniform1i(glGetUniformLocation(program, "uSoft"), batch.soft ? 1 : 0);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, batch.texture ? batch.texture : whiteTexture_);
  glEnable(GL_BLEND);
  if (batch.additive)
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  else
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Unlit batches are tested against depth but do not write it, so they never hide what is drawn
  // after them.
  glDepthMask(batch.lit ? GL_TRUE : GL_FALSE);
  // Has to precede the index buffer binding below, which would otherwise be recorded in whichever
  // vertex array was bound before, such as the UI's.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(Vertex)),
               batch.vertices.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.indices.size() * sizeof(std::uint32_t)),
               batch.indices.data(), GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indices.size()), GL_UNSIGNED_INT, nullptr);
  // Writing is switched back on because glClear leaves the depth buffer untouched while the mask
  // is off.
  glDepthMask(GL_TRUE);
  ++drawCalls_;
}

void GlRenderer::Render(int width, int height) {
  drawCalls_ = 0;
  EnsureFrameTargets(width, height);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The world is left-handed (+z forward): outward faces wind clockwise on screen.
  glFrontFace(GL_CW);
  std::vector<const Camera*> cameras;
  for (Component* c : Scene::Current().ComponentsInOrder())
    if (auto* cam = dynamic_cast<Camera*>(c); cam && cam->isActiveAndEnabled()) cameras.push_back(cam);
  // Lower depth draws first, and cameras of equal depth keep their scene order.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  // Cameras with a target texture draw into it every frame (what they show
  // reaches the game as pixels); the screen's cameras into the kept picture.
  std::vector<CameraPass> passes;
  // DrawIntoTexture binds framebuffers of its own and ends on the window's, so the world's
  // framebuffer is bound only after this loop. Running before ComposeUI also lets the UI show this
  // frame's render textures.
  for (const Camera* cam : cameras) {
    if (cam->targetTexture)
      DrawIntoTexture(*cam);
    else
      passes.push_back(BuildCameraPass(*cam, width, height));
  }
  // Compares the full geometry of the passes with that of the last drawn world; when equal, world_
  // still holds the right picture.
  const bool worldChanged = !haveWorld_ || passes != lastPasses_;
  if (worldChanged) {
    glBindFramebuffer(GL_FRAMEBUFFER, samples_ ? msaa_.fbo : world_.fbo);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (const CameraPass& pass : passes) DrawPass(pass);
    if (samples_) {
      // A blit from a multisampled framebuffer resolves it, and for that both rectangles must have
      // the same size.
      glBindFramebuffer(GL_READ_FRAMEBUFFER, msaa_.fbo);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, world_.fbo);
      glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    lastPasses_ = std::move(passes);
    haveWorld_ = true;
  }
  glDisable(GL_CULL_FACE);
  std::vector<std::array<int, 4>> changed = ComposeUI(width, height, worldChanged);
  // The finished frame to the window: where it changed since the frame the
  // window's back buffer holds, or all of it when that is not known.
  // After the overlay drew over the window's buffer, that buffer differs
  // from the frame wherever it drew: this frame copies and counts all of it.
  if (windowDrawnOver_) changed = {{0, 0, width, height}};
  windowDrawnOver_ = false;
  int age = WindowBufferAge();
  std::vector<std::array<int, 4>> copy = changed;
  // An age of 1 means the buffer holds the previous frame, so this frame's changes are enough. At
  // age 3 the two newest entries of windowChanges_ are added as well. An age of 0 or less, or one
  // reaching past the kept entries, copies everything.
  bool whole = age <= 0 || static_cast<std::size_t>(age - 1) > windowChanges_.size();
  for (std::size_t i = 0; !whole && i + 1 < static_cast<std::size_t>(age); ++i)
    copy.insert(copy.end(), windowChanges_[i].begin(), windowChanges_[i].end());
  if (whole) copy = {{0, 0, width, height}};
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Areas are x, y, width, height while the blit takes corners: {10, 20, 30, 40} copies from (10,
  // 20) to (40, 60).
  for (const auto& a : copy)
    glBlitFramebuffer(a[0], a[1], a[0] + a[2], a[1] + a[3], a[0], a[1], a[0] + a[2], a[1] + a[3], GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Stored only after the copy list is built, so that entry 0 there was the previous frame's
  // changes and not this one's.
  windowChanges_.push_front(std::move(changed));
  if (windowChanges_.size() > kKeptWindowChanges) windowChanges_.pop_back();
  glViewport(0, 0, width, height);
}

void GlRenderer::WindowDrawnOver() { windowDrawnOver_ = true; }

bool GlRenderer::SaveScreenshot(const std::string& path, int width, int height, std::string* error) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Selects the back buffer of the window's framebuffer, which Render leaves bound.
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  Bitmap image(width, height);
  std::size_t row = static_cast<std::size_t>(width) * 4;
  // GL returns the bottom row first and the image wants the top row first, so the rows are
  // reversed.
  for (int y = 0; y < height; ++y)
    std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row), row,
                image.pixels().begin() + static_cast<std::ptrdiff_t>(y * row));
  // Blending leaves arbitrary alpha in the frame; every fourth byte is set to 255 to make the PNG
  // opaque.
  for (std::size_t i = 3; i < image.pixels().size(); i += 4) image.pixels()[i] = 255;
  if (!image.SavePng(path)) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace sl
