#include "model/calls.h"
#include "model/classes.h"

#include <cstdlib>

#include "host.h"
#include "model/clipboard.h"
#include "model/console.h"
#include "model/cursor.h"
#include "model/dpi.h"
#include "model/drop.h"
#include "model/focus.h"
#include "model/icon.h"
#include "model/lifetime.h"
#include "model/messages.h"
#include "model/mouse.h"
#include "model/objects.h"
#include "model/screen.h"
#include "model/window.h"

namespace model {
namespace {

// What the program above the platform gave for starting afresh with it.
void (*program_restart)() = nullptr;

// As the real platform does at process end, every object a program left is
// released, the mode it set given back and every window closed, and no
// window procedure is called. The tables themselves stay allocated, empty.
void end_process() {
  release_all_objects();
  close_all_windows();
}

// The model's screen is the host's desktop, where it has one.
void start_host() {
  HostDesktop desktop{};
  if (host.start == nullptr || !host.start(&desktop)) return;
  use_desktop(desktop.width, desktop.height, desktop.bits);
  set_screen_dpi(desktop.dpi);
  set_screen_refresh(desktop.refresh);
  take_text_from_host(desktop.reports_text);
}

}  // namespace

void start() {
  static const bool started = (start_host(), std::atexit(end_process) == 0);
  (void)started;
}

void reset() {
  if (program_restart != nullptr) program_restart();
  start();
  end_process();
  forget_focus();
  forget_messages();
  forget_mouse();
  forget_classes();
  forget_clipboard();
  forget_console();
  forget_drops();
  forget_icons();
  forget_cursor();
  forget_screen();
  forget_dpi_awareness();
  forget_frames();
  forget_calls();
}

}  // namespace model

extern "C" void platform_on_restart(void (*restart)(void)) { model::program_restart = restart; }
