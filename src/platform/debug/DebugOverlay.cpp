/*
 * Keeps a list of raw, unowned source pointers for the overlay. The base destructor removes a
 * source, but the base constructor adds none, so Add() must be called for each.
 */
#include "platform/debug/DebugOverlay.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace sl {
namespace {

std::vector<DebugOverlaySource*>& Sources() {
  static std::vector<DebugOverlaySource*> sources;
  return sources;
}
SL_ON_ENGINE_RESET([] { Sources().clear(); });

}  // namespace

DebugOverlaySource::~DebugOverlaySource() { DebugOverlay::Remove(this); }

void DebugOverlay::Add(DebugOverlaySource* source) {
  // Null and repeated sources are ignored, so one is drawn once.
  if (source && std::find(Sources().begin(), Sources().end(), source) == Sources().end()) Sources().push_back(source);
}

void DebugOverlay::Remove(DebugOverlaySource* source) { std::erase(Sources(), source); }

std::vector<DebugOverlaySource*> DebugOverlay::Shown() {
  std::vector<DebugOverlaySource*> shown;
  for (DebugOverlaySource* s : Sources())
    if (s->OverlayShown()) shown.push_back(s);
  return shown;
}

}  // namespace sl
