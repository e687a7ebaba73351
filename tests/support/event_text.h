// An event as one line of text, with only the fields its kind has: what the
// tests of events compare, on sim and in real windows.
#pragma once

#include <string>

#include "tarn.h"

namespace tarn_test {

// Makes the line that tests compare whole, so a change of wording here breaks their expected
// texts. A press of button 1 at 5,7 with buttons equal to 1 reads "press 1 at 5,7 held 1".
inline std::string event_text(const wrEvent& e) {
  // Built for every event, but used only by the mouse kinds below.
  const std::string at = " at " + std::to_string(e.x) + "," + std::to_string(e.y);
  const std::string held = " held " + std::to_string(e.buttons);
  switch (e.type) {
    case WR_EVENT_KEY_DOWN:
    case WR_EVENT_KEY_UP:
      return std::string(e.type == WR_EVENT_KEY_DOWN ? "down " : "up ") + std::to_string(e.vk) +
             " code " + std::to_string(e.code) + " mods " + std::to_string(e.mods) +
             (e.repeat ? " repeat" : "");
    // Reads text up to its terminating zero, so the field must hold one.
    case WR_EVENT_TEXT: return "text " + std::string(e.text);
    case WR_EVENT_MOUSE_MOVE: return "move" + at + held;
    case WR_EVENT_MOUSE_DOWN:
    case WR_EVENT_MOUSE_UP:
      return std::string(e.type == WR_EVENT_MOUSE_DOWN ? "press " : "release ") +
             std::to_string(e.button) + at + held;
    case WR_EVENT_WHEEL:
      // The sideways part appears only when it is not zero: wheel 120 at 5,7 gives "wheel 120 at
      // 5,7".
      return "wheel " + std::to_string(e.wheel) +
             (e.wheel_x != 0 ? " x " + std::to_string(e.wheel_x) : "") + at;
    case WR_EVENT_CLOSE: return "close";
    case WR_EVENT_RESIZE:
      return "resize " + std::to_string(e.width) + "x" + std::to_string(e.height);
    case WR_EVENT_FOCUS: return "focus " + std::to_string(e.focused);
    case WR_EVENT_MOUSE_LEAVE: return "leave" + at;
    case WR_EVENT_DPI: return "dpi " + std::to_string(e.dpi);
    case WR_EVENT_MOVE: return "moved to " + std::to_string(e.x) + "," + std::to_string(e.y);
    // A null path is spelled out, since a std::string must not be built from a null pointer.
    case WR_EVENT_DROP: return "dropped " + std::string(e.path != nullptr ? e.path : "(null)");
    // A kind without a case still gives a distinct line with its number, so it shows up in a
    // failed comparison.
    default: return "type " + std::to_string(e.type);
  }
}

}  // namespace tarn_test
