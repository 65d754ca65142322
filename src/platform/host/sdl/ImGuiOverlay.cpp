#include "platform/host/sdl/ImGuiOverlay.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ads/Ad.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/app/Application.h"
#include "platform/debug/DebugOverlay.h"

namespace sl {

namespace {
ImVec4 ToImGui(Color c) { return {c.r, c.g, c.b, c.a}; }

// The developer overlay's look: the source's read-out at the top left and a
// "Log" toggle that lists its lines in their colours.
void DrawSource(DebugOverlaySource& source) {
  ImGui::SetNextWindowPos({8, 8}, ImGuiCond_Always);
  ImGui::SetNextWindowBgAlpha(0.35f);
  ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                           ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                           ImGuiWindowFlags_NoNav;
  ImGui::Begin("##fps", nullptr, flags);
  ImGui::TextColored(ToImGui(source.OverlayLabelColor()), "%s", source.OverlayLabel().c_str());
  ImGui::SameLine();
  // Works on a local copy because both the toggle button and the log window's own close box can
  // change it. The source is told once at the end, and only if the value differs.
  bool open = source.OverlayLogOpen();
  if (ImGui::SmallButton(open ? "Hide log" : "Log")) open = !open;
  ImGui::End();
  if (open) {
    // FirstUseEver sets only the starting place, so the window can be moved and resized
    // afterwards. The read-out above uses Always and stays pinned.
    ImGui::SetNextWindowPos({8, 40}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({360, 300}, ImGuiCond_FirstUseEver);
    ImGui::Begin("Log", &open, ImGuiWindowFlags_NoSavedSettings);
    source.ForEachOverlayLogLine([](const std::string& text, Color color) {
      ImGui::PushStyleColor(ImGuiCol_Text, ToImGui(color));
      // The text goes through "%s" so that a percent sign in a log line is not read as a format.
      ImGui::TextWrapped("%s", text.c_str());
      ImGui::PopStyleColor();
    });
    ImGui::End();
  }
  if (open != source.OverlayLogOpen()) source.SetOverlayLogOpen(open);
}
}  // namespace

ImGuiOverlay::ImGuiOverlay(SDL_Window* window, void* glContext) {
  IMGUI_CHECKVERSION();
  // The context has to exist before the IO settings, the style and both backends, which all work
  // on the current context. The destructor undoes these steps in reverse.
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // nothing written beside the game
  ImGui::StyleColorsDark();
  ImGui_ImplSDL2_InitForOpenGL(window, glContext);
#ifdef __EMSCRIPTEN__
  ImGui_ImplOpenGL3_Init("#version 300 es");
#else
  ImGui_ImplOpenGL3_Init("#version 330 core");
#endif
}

ImGuiOverlay::~ImGuiOverlay() {
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

bool ImGuiOverlay::HandleEvent(const SDL_Event& e) {
  // Without a GUI frame there is no window to take the event; queued, a tap
  // on the game would reach a window that opens later.
  if (!guiFrame_) return false;
  ImGui_ImplSDL2_ProcessEvent(&e);
  const ImGuiIO& io = ImGui::GetIO();
  bool pointer = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEMOTION ||
                 e.type == SDL_FINGERDOWN || e.type == SDL_FINGERUP || e.type == SDL_FINGERMOTION;
  return pointer && (io.WantCaptureMouse || blocking_);
}

void ImGuiOverlay::DrawAds() {
  // Worked out afresh each frame, so the game gets its input back on the first Draw with no
  // covering window.
  blocking_ = false;
  const ImGuiIO& io = ImGui::GetIO();
  for (const std::shared_ptr<Ad>& ad : SimulatedAdNetwork::Showing()) {
    // ImGui identifies a window by its title, and the part after "##" is not displayed. Adding the
    // id keeps two advertisements of the same kind from merging into one window.
    std::string title = std::string("Advertisement: ") + AdKindName(ad->kind()) + "##" + std::to_string(ad->id());
    if (ad->kind() == AdKind::Banner) {
      // A strip along the bottom edge that leaves the game playable.
      ImGui::SetNextWindowPos({0, io.DisplaySize.y - 56}, ImGuiCond_Always);
      // On a display 878 high the strip starts at 822 and reaches the bottom edge. Banners skip
      // the blocking_ line below, so only presses on the strip itself are held back.
      ImGui::SetNextWindowSize({io.DisplaySize.x, 56}, ImGuiCond_Always);
      ImGui::Begin(title.c_str(), nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
      ImGui::TextUnformatted("Sample banner: a casual game you might like");
      ImGui::SameLine();
      if (ImGui::SmallButton("x")) ad->Close();
      ImGui::End();
      continue;
    }
    blocking_ = true;
    ImGui::SetNextWindowPos({0, 0}, ImGuiCond_Always);
    ImGui::SetNextWindowSize(io.DisplaySize, ImGuiCond_Always);
    ImGui::Begin(title.c_str(), nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
    ImGui::SetCursorPosY(io.DisplaySize.y * 0.35f);
    ImGui::TextWrapped("%s advertisement (simulated). %.0f s shown.", AdKindName(ad->kind()), ad->shownSeconds());
    if (ad->watched()) {
      // Watched through: the player only has to close it; say so.
      ImGui::TextUnformatted(ad->kind() == AdKind::Reward ? "Reward earned." : "Video finished.");
    } else if (ad->kind() == AdKind::Reward || ad->kind() == AdKind::FullScreen) {
      if (ImGui::Button("Watch to the end")) ad->WatchToEnd();
      ImGui::SameLine();
      if (ImGui::Button("Skip")) ad->Skip();
      ImGui::SameLine();
    }
    if (ImGui::Button("Close")) ad->Close();
    ImGui::End();
  }
}

void ImGuiOverlay::DrawHalt() {
  // Over the whole window: the game behind it no longer runs.
  const ImGuiIO& io = ImGui::GetIO();
  blocking_ = true;
  ImGui::SetNextWindowPos({0, 0}, ImGuiCond_Always);
  ImGui::SetNextWindowSize(io.DisplaySize, ImGuiCond_Always);
  ImGui::SetNextWindowBgAlpha(0.92f);
  ImGui::Begin("##halt", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
  // Readable on a phone-sized screen too: the text grows with the width.
  ImGui::SetWindowFontScale(std::max(1.0f, io.DisplaySize.x / 405.0f));
  ImGui::SetCursorPosY(io.DisplaySize.y * 0.3f);
  ImGui::TextUnformatted("The game cannot go on:");
  ImGui::Spacing();
  ImGui::PushTextWrapPos(io.DisplaySize.x - 16.0f);
  ImGui::TextUnformatted(Application::HaltReason().c_str());
  ImGui::PopTextWrapPos();
  ImGui::Spacing();
  ImGui::TextWrapped("Your progress so far is kept. Reinstall the game or restore its files, then start it again.");
  ImGui::Spacing();
  if (ImGui::Button("Quit")) quitAsked_ = true;
  ImGui::End();
}

bool ImGuiOverlay::Draw() {
  // Nothing to show: no GUI frame at all. Its first frame compiles shaders and
  // builds the font, which would hold back the game's first frame (the loading screen).
  std::vector<DebugOverlaySource*> shown = DebugOverlay::Shown();
  if (!Application::Halted() && shown.empty() && SimulatedAdNetwork::Showing().empty()) {
    blocking_ = false;
    guiFrame_ = false;
    return false;
  }
  guiFrame_ = true;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  if (Application::Halted()) {
    DrawHalt();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    return true;
  }
  for (DebugOverlaySource* source : shown) DrawSource(*source);
  DrawAds();
  ImGui::Render();
  ImDrawData* data = ImGui::GetDrawData();
  ImGui_ImplOpenGL3_RenderDrawData(data);
  return data && data->TotalVtxCount > 0;
}

}  // namespace sl
