/*
 * Collects pointer and key events as they arrive and turns them into per-frame state. The Queue
 * methods only append; BeginFrame replays the queue in arrival order, so held and edge values stay
 * fixed until the next BeginFrame or Reset. All of it lives in one static object without a lock,
 * so calls from several threads need outside ordering.
 */
#include "platform/input/Input.h"

#include <array>
#include <vector>

namespace sl {
namespace {

struct Event {
  enum Kind { Down, Move, Up, Key } kind;
  Vector2 pos;
  KeyCode key = KeyCode::Space;
  bool keyDown = false;
};

struct InputState {
  std::vector<Event> queue;
  bool held = false, wentDown = false, wentUp = false;
  Vector2 position;
  bool multiTouch = false;
  std::array<bool, static_cast<int>(KeyCode::Count)> keys{}, keysDown{}, keysUp{};
};

InputState& S() {
  static InputState s;
  return s;
}

}  // namespace

bool Input::GetMouseButton(int b) { return b == 0 && S().held; }
bool Input::GetMouseButtonDown(int b) { return b == 0 && S().wentDown; }
bool Input::GetMouseButtonUp(int b) { return b == 0 && S().wentUp; }
Vector2 Input::mousePosition() { return S().position; }
int Input::touchCount() { return S().held ? 1 : 0; }
bool Input::multiTouchEnabled() { return S().multiTouch; }
void Input::SetMultiTouchEnabled(bool enabled) { S().multiTouch = enabled; }
// The key indexes the array directly, so it must be a value below Count.
bool Input::GetKey(KeyCode k) { return S().keys[static_cast<int>(k)]; }
bool Input::GetKeyDown(KeyCode k) { return S().keysDown[static_cast<int>(k)]; }
bool Input::GetKeyUp(KeyCode k) { return S().keysUp[static_cast<int>(k)]; }

void Input::QueuePointerDown(Vector2 p) { S().queue.push_back({Event::Down, p}); }
void Input::QueuePointerMove(Vector2 p) { S().queue.push_back({Event::Move, p}); }
void Input::QueuePointerUp(Vector2 p) { S().queue.push_back({Event::Up, p}); }
void Input::QueueKey(KeyCode k, bool down) { S().queue.push_back({Event::Key, {}, k, down}); }

void Input::BeginFrame() {
  InputState& s = S();
  // Edge flags last one frame and are cleared before the replay; held state, key state and
  // position carry over.
  s.wentDown = s.wentUp = false;
  s.keysDown.fill(false);
  s.keysUp.fill(false);
  // A press and a release inside one frame both show for that frame.
  for (const Event& e : s.queue) {
    switch (e.kind) {
      case Event::Down:
        // A second Down while already held moves the pointer but is not a new press.
        if (!s.held) s.wentDown = true;
        s.held = true;
        s.position = e.pos;
        break;
      case Event::Move:
        s.position = e.pos;
        break;
      case Event::Up:
        if (s.held) s.wentUp = true;
        s.held = false;
        s.position = e.pos;
        break;
      case Event::Key: {
        int i = static_cast<int>(e.key);
        // Repeated down events for a held key do not raise the edge again.
        if (e.keyDown && !s.keys[i]) s.keysDown[i] = true;
        if (!e.keyDown && s.keys[i]) s.keysUp[i] = true;
        s.keys[i] = e.keyDown;
        break;
      }
    }
  }
  s.queue.clear();
}

// Drops queued events and held state alike; only the multi-touch setting survives.
void Input::Reset() {
  bool multi = S().multiTouch;
  S() = InputState{};
  S().multiTouch = multi;
}

}  // namespace sl
