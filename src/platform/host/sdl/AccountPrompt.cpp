#include "platform/host/sdl/AccountPrompt.h"

#include <imgui.h>

#include "platform/account/SimulatedAccountService.h"

namespace sl {

bool DrawAccountPrompt() {
  if (!SimulatedAccountService::LoginPromptPending()) return false;
  const ImGuiIO& io = ImGui::GetIO();
  // A dimmed cover that keeps presses from the game, and the prompt on it.
  ImGui::SetNextWindowPos({0, 0}, ImGuiCond_Always);
  ImGui::SetNextWindowSize(io.DisplaySize, ImGuiCond_Always);
  ImGui::SetNextWindowBgAlpha(0.45f);
  ImGui::Begin("##account-cover", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove);
  ImGui::End();
  float width = io.DisplaySize.x * 0.8f;
  ImGui::SetNextWindowPos({io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f}, ImGuiCond_Always, {0.5f, 0.5f});
  // A fixed width and a height fitted to the wrapped text (0 = fit).
  ImGui::SetNextWindowSize({width, 0}, ImGuiCond_Always);
  ImGui::SetNextWindowFocus();
  ImGui::Begin("Account##account-prompt", nullptr,
               ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoResize);
  ImGui::TextWrapped("Sign in to play with your account (simulated service).");
  ImGui::Spacing();
  if (ImGui::Button("Sign in")) SimulatedAccountService::AnswerLoginPrompt(true);
  ImGui::SameLine();
  if (ImGui::Button("Cancel")) SimulatedAccountService::AnswerLoginPrompt(false);
  ImGui::End();
  return true;
}

}  // namespace sl
