// Pointer and key input as game code reads it. The host queues the events it
// received; they take effect at the start of the next frame.
#pragma once

#include "platform/core/Math.h"

namespace sl {

enum class KeyCode { Space, Escape, Return, F1, Count };

class Input {
 public:
  // Only button 0 exists: the primary pointer (a mouse or one finger).
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);  // went down this frame
  static bool GetMouseButtonUp(int button);    // went up this frame
  // Screen pixels, origin at the lower-left corner.
  static Vector2 mousePosition();
  // 1 while the pointer is held on a touch screen; the same for the mouse here.
  static int touchCount();
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);

  // Host side ---------------------------------------------------------------
  static void QueuePointerDown(Vector2 screen);
  static void QueuePointerMove(Vector2 screen);
  static void QueuePointerUp(Vector2 screen);
  static void QueueKey(KeyCode key, bool down);
  // Applies the queued events (frame start).
  static void BeginFrame();
  static void Reset();
};

}  // namespace sl
