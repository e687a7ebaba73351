/*
 * Runs X servers and programs for end-to-end tests, then plays the user and the window manager
 * towards them. Servers and programs are started with fork and exec and belong to objects that
 * kill and reap them. Starting a server puts its name in this process's DISPLAY, through which the
 * xdotool commands, the started programs and the Xlib calls find it, so a server has to be up
 * before a window is looked for or sent input. Window searches and simple input go through one
 * helper that runs a shell command and gathers its output; drops, event bursts, cursor images and
 * property reads open a short-lived display connection for each call. Waiting is done by polling
 * against a time limit.
 */
#include "x11.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "log.h"

namespace tarn_test {
namespace {

using Clock = std::chrono::steady_clock;

// Uses the steady clock, so setting the system time during a test neither shortens nor stretches a
// wait; after(0.25) is 250 ms from now.
Clock::time_point after(double seconds) {
  return Clock::now() +
         std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

void pause_briefly() { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }

// Starts a program that dies with the test: a test killed for its time
// leaves no server or sample behind. Its standard error goes to the file
// errors names, when it names one.
pid_t spawn(const std::vector<std::string>& arguments, const std::string& errors = "") {
  // Built before the fork, so the child has nothing left to allocate. The pointers borrow the
  // strings of arguments, which outlive the call, and execvp needs the closing null.
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // Taken before the fork: the child compares it with its parent then, as an orphan is given
  // another parent.
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    // The setting survives the exec. The kernel ties it to the thread that forked, so a program
    // spawned from a helper thread is killed when that thread ends.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);  // the test ended before the line above
    if (!errors.empty()) {
      const int file = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (file < 0 || dup2(file, STDERR_FILENO) < 0) _exit(127);
      close(file);
    }
    execvp(argv[0], argv.data());
    // Reached only when execvp failed. _exit skips the exit handlers and unwritten stdio buffers
    // that the fork copied from the test. The caller sees this failure only as exit status 127.
    _exit(127);
  }
  // This is -1 when the fork failed, which is why users of the pid first test that it is above 0.
  return pid;
}

void stop(pid_t pid) {
  // The guard matters: kill() with -1 would signal every process the user may signal, and with 0
  // the test's own process group.
  if (pid <= 0) return;
  kill(pid, SIGKILL);
  // Blocks until the process is really gone, and reaps it so that no zombie stays.
  waitpid(pid, nullptr, 0);
}

// The programs run with the leak check of the address sanitizer's build;
// what the system's libraries keep for the process as their own is named in
// the suppressions.
void with_leak_check() {
  // Changes the test's own environment, which programs started later inherit. Options set for the
  // test itself are dropped, so they cannot alter how the programs are checked.
  unsetenv("ASAN_OPTIONS");
  setenv("LSAN_OPTIONS", "suppressions=" TARN_LSAN_SUPPRESSIONS ":print_suppressions=0", 1);
}

// The first visible window of that title now, 0 for none; nothing when the
// search itself failed: xdotool ends at an X error, as when a window it
// looks at is destroyed meanwhile, having found nothing.
std::optional<unsigned long> visible_window_named(const std::string& title) {
  // xdotool takes the title as a regular expression; ^ and $ keep "Tarn" from matching "Tarn 2".
  // Its error messages are folded into the text because they tell the two failures apart: no match
  // prints nothing, an X error prints a message.
  const Output found = shell("xdotool search --onlyvisible --name '^" + title + "$' 2>&1");
  // One number is printed per line and strtoul stops at the first line's end, so
  // "4194307\n4194310\n" gives 4194307.
  if (found.status == 0) return std::strtoul(found.text.c_str(), nullptr, 10);
  if (found.text.empty()) return 0;
  return std::nullopt;
}

}  // namespace

XServer::XServer(int width, int height, int dpi) {
  // Without -noreset Xvfb resets whenever its last client leaves, dropping a
  // connection that has not finished its set-up: a program that connects
  // while an xdotool run ends would find no display.
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  // Autorepeat would start only after a key is held for 60000 ms, so a tap drawn out by a busy
  // machine still counts as one key.
  start({"Xvfb", "-screen", "0", screen, "-dpi", std::to_string(dpi), "-nolisten", "tcp",
         "-noreset", "-ardelay", "60000", "-arinterval", "60000"});
}

XServer::XServer(const std::string& config, const std::string& log) {
  start({"Xorg", "-config", config, "-logfile", log, "-nolisten", "tcp", "-noreset", "-novtswitch",
         "-sharevts", "-ardelay", "60000", "-arinterval", "60000"});
}

// The server writes its display number to the pipe once it accepts clients.
void XServer::start(std::vector<std::string> command) {
  int ready[2];
  if (pipe(ready) != 0) return;
  // The option goes right after the program's name. The number means the same pipe in the server,
  // since a descriptor made by pipe() stays open across fork and exec.
  command.insert(command.begin() + 1, {"-displayfd", std::to_string(ready[1])});
  pid_ = spawn(command);
  // The test's copy of the write end must be closed before reading: otherwise a server that dies
  // without writing would leave the read waiting for ever instead of at end of file.
  close(ready[1]);
  std::string number;
  char c;
  while (pid_ > 0 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
  close(ready[0]);
  // No number means that the fork or exec failed or the server ended early. kill() then resets
  // pid_, so running() is false and DISPLAY is left alone.
  if (number.empty()) {
    kill();
    return;
  }
  display_ = ":" + number;
  // With "99" read from the pipe this is ":99".
  setenv("DISPLAY", display_.c_str(), 1);
}

XServer::~XServer() {
  kill();
  // DISPLAY belongs to the whole process, so the lifetimes of two servers must not overlap: the
  // end of one would take the name away from the other.
  unsetenv("DISPLAY");
}

void XServer::kill() {
  stop(pid_);
  // Makes a second call, such as the destructor's after an explicit kill, do nothing, and keeps a
  // pid the system may reuse from being signalled. DISPLAY still names the dead server until the
  // destructor runs.
  pid_ = -1;
}

Child::Child(const std::string& path, const std::vector<std::string>& arguments,
             const std::string& errors) {
  // Has to come before spawn, because the child gets its copy of the environment at the fork.
  with_leak_check();
  std::vector<std::string> command{path};
  command.insert(command.end(), arguments.begin(), arguments.end());
  pid_ = spawn(command, errors);
}

Child::~Child() { stop(pid_); }

// Polls without blocking, at least once while a process is held. Once a status has been returned
// the process is forgotten, and later calls give nothing.
std::optional<int> Child::wait(double seconds) {
  const auto deadline = after(seconds);
  while (pid_ > 0) {
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      // The pid is free for reuse once reaped, so neither signal() nor the destructor may use it
      // again.
      pid_ = -1;
      if (WIFEXITED(status)) return WEXITSTATUS(status);
      // The shell's convention for death by signal: SIGKILL, number 9, gives 137.
      return 128 + WTERMSIG(status);
    }
    if (done < 0 || Clock::now() > deadline) return std::nullopt;
    pause_briefly();
  }
  return std::nullopt;
}

void Child::signal(int number) {
  if (pid_ > 0) ::kill(pid_, number);
}

// The path is quoted and may hold spaces, while the arguments are left for the shell to split and
// redirect. Blocks until the program ends, with no time limit.
Output run(const std::string& path, const std::string& arguments) {
  with_leak_check();
  return shell("'" + path + "' " + arguments);
}

// Only standard output is gathered; a command that wants its errors in the text adds 2>&1. The
// pipe is read to its end before pclose, so a long output cannot stall the command.
Output shell(const std::string& command) {
  Output out{-1, {}};
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.text.append(buffer, n);
  const int status = pclose(pipe);
  // A shell ended by a signal gives -1, the same as one that could not be started.
  out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

unsigned long window_named(const std::string& title, double seconds) {
  const auto deadline = after(seconds);
  do {
    // A failed search counts as not found yet and is tried again. The loop looks once even when
    // seconds is 0.
    if (const unsigned long window = visible_window_named(title).value_or(0)) return window;
    pause_briefly();
  } while (Clock::now() < deadline);
  return 0;
}

void focus(unsigned long window) { shell("xdotool windowfocus --sync " + std::to_string(window)); }

void tap(const std::string& key) { shell("xdotool key " + key); }

// xdotool reads the text in the locale's encoding: UTF-8, whatever the test's.
void type_text(const std::string& text, int delay_ms) {
  // The text stands between single quotes in a shell command, so it must not contain one.
  shell("LC_ALL=C.UTF-8 xdotool type --delay " + std::to_string(delay_ms) + " '" + text + "'");
}

void click(unsigned long window, int x, int y, int button) {
  shell("xdotool mousemove --window " + std::to_string(window) + " " + std::to_string(x) + " " +
        std::to_string(y) + " click " + std::to_string(button));
}

void drag(unsigned long window, int from_x, int to_x, int y) {
  const std::string at = " mousemove --window " + std::to_string(window) + " ";
  const std::string row = std::to_string(y);
  std::string command = "xdotool" + at + std::to_string(from_x) + " " + row + " mousedown 1";
  // Moves in steps of 10 pixels so the program sees motion with the button held. From 100 to 125
  // the pointer visits 100, 110 and 120 and is released at 120; to end exactly on to_x the
  // distance must be a multiple of 10. The loop only runs rightwards.
  for (int x = from_x; x <= to_x; x += 10) command += at + std::to_string(x) + " " + row;
  shell(command + " mouseup 1");
}

void resize(unsigned long window, int width, int height) {
  shell("xdotool windowsize --sync " + std::to_string(window) + " " + std::to_string(width) + " " +
        std::to_string(height));
}

std::string title_of(unsigned long window) {
  std::string title =
      shell("xdotool getwindowname " + std::to_string(window) + " 2>/dev/null").text;
  while (!title.empty() && title.back() == '\n') title.pop_back();
  return title;
}

// Takes the frame to be equally thick at the left, right and bottom. An outer window of 808 x 634
// at (100, 50) around a client of 800 x 600 has a side of 4, so the client starts at x 104 and y
// 50 + 634 - 600 - 4 = 80. With no frame the side is 0 and the result is the window itself.
Geometry client_area(unsigned long window, int width, int height) {
  const Geometry outer = geometry(window);
  const int side = (outer.width - width) / 2;
  return Geometry{outer.x + side, outer.y + outer.height - height - side, width, height};
}

Geometry geometry(unsigned long window) {
  // --shell prints X=, Y=, WIDTH=, HEIGHT= lines.
  std::istringstream lines(
      shell("xdotool getwindowgeometry --shell " + std::to_string(window)).text);
  // Fields that are not printed stay -1, as all do when the window does not exist.
  Geometry g{-1, -1, -1, -1};
  std::string line;
  while (std::getline(lines, line)) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string name = line.substr(0, eq);
    const int value = std::atoi(line.c_str() + eq + 1);
    if (name == "X") g.x = value;
    if (name == "Y") g.y = value;
    if (name == "WIDTH") g.width = value;
    if (name == "HEIGHT") g.height = value;
  }
  return g;
}

Size screen_size() {
  // "Screen 0: minimum 8 x 8, current 1920 x 1080, maximum ..."
  const std::string text = shell("xrandr --current 2>/dev/null").text;
  Size size{-1, -1};
  const size_t current = text.find("current ");
  if (current != std::string::npos) {
    std::sscanf(text.c_str() + current, "current %d x %d", &size.width, &size.height);
  }
  return size;
}

bool gone(const std::string& title, double seconds) {
  for (int tries = 0; tries < seconds * 10; tries++) {
    // A failed search holds no value and so does not equal 0: only a search that worked and found
    // nothing proves the window gone. Tries are counted rather than timed, 25 for 2.5 seconds, so
    // the searches' own time comes on top.
    if (visible_window_named(title) == 0ul) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

bool cursor_shown() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  // Stays false when the image cannot be had, so false alone does not prove a hidden cursor.
  bool shown = false;
  if (XFixesCursorImage* image = XFixesGetCursorImage(display)) {
    for (int i = 0; i < image->width * image->height && !shown; i++) {
      shown = (image->pixels[i] >> 24) != 0;  // the alpha of a premultiplied ARGB pixel
    }
    XFree(image);
  }
  XCloseDisplay(display);
  return shown;
}

std::string cursor_look() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return "";
  std::string look;
  if (XFixesCursorImage* image = XFixesGetCursorImage(display)) {
    uint64_t hash = 14695981039346656037u;  // FNV-1a over the pixels
    for (int i = 0; i < image->width * image->height; i++) {
      // Xlib stores each 32-bit pixel in a long, so the mask keeps just the pixel's bits. A whole
      // pixel is mixed in per step, and the product wraps at 64 bits as intended.
      hash = (hash ^ (image->pixels[i] & 0xFFFFFFFFu)) * 1099511628211u;
    }
    look = std::string(image->name != nullptr ? image->name : "") + " " +
           std::to_string(image->width) + "x" + std::to_string(image->height) + " at " +
           std::to_string(image->xhot) + "," + std::to_string(image->yhot) + " " +
           std::to_string(hash);
    XFree(image);
  }
  XCloseDisplay(display);
  return look;
}

namespace {

// The paths as text/uri-list: file:// addresses, one a line, CR LF after each.
std::string uri_list(const std::vector<std::string>& paths) {
  std::string list;
  for (const std::string& path : paths) {
    list += "file://";
    // Unsigned, so that bytes from 0x80 up print as two digits: the UTF-8 bytes C3 A9 become
    // %C3%A9.
    for (const unsigned char c : path) {
      if (c > 0x20 && c < 0x7F && c != '%') {
        list += static_cast<char>(c);
      } else {
        char escaped[4];
        std::snprintf(escaped, sizeof escaped, "%%%02X", c);
        list += escaped;
      }
    }
    list += "\r\n";
  }
  return list;
}

// An XDND message names its sender in the first item, here the source window, to which the target
// addresses its answers. The empty event mask has the server deliver it to the client that created
// the target.
void send_xdnd(Display* display, Window target, Atom type, long l1, long l2, long l3, long l4,
               Window source) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = target;
  e.xclient.message_type = type;
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(source);
  e.xclient.data.l[1] = l1;
  e.xclient.data.l[2] = l2;
  e.xclient.data.l[3] = l3;
  e.xclient.data.l[4] = l4;
  XSendEvent(display, target, False, NoEventMask, &e);
  XFlush(display);
}

}  // namespace

std::vector<uint32_t> cardinals_of(unsigned long window, const std::string& property) {
  std::vector<uint32_t> values;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return values;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  // The length is counted in 32-bit units, so up to 4 MiB are read. A missing property returns
  // Success too, but with format 0, hence the check of the format.
  if (XGetWindowProperty(display, static_cast<Window>(window),
                         XInternAtom(display, property.c_str(), False), 0, 1 << 20, False,
                         AnyPropertyType, &type, &format, &count, &left, &data) == Success &&
      format == 32 && data != nullptr) {
    // Xlib hands 32-bit items out as longs.
    const auto* items = reinterpret_cast<const unsigned long*>(data);
    for (unsigned long i = 0; i < count; i++) values.push_back(static_cast<uint32_t>(items[i]));
  }
  // Outside the branch above, as data may also have been returned in another format.
  if (data != nullptr) XFree(data);
  XCloseDisplay(display);
  return values;
}

// Plays the source's side of the drag: take the selection, announce the type, give a position,
// then let the target's answers drive the loop. The drop follows an accepting status, the target
// fetches the list through the selection, and its finished message ends the exchange.
bool drop_files(unsigned long window, const std::vector<std::string>& paths) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  const auto atom = [display](const char* name) { return XInternAtom(display, name, False); };
  const Atom uri_list_type = atom("text/uri-list"), selection = atom("XdndSelection");
  // Never mapped: it only owns the selection and receives the target's answers.
  const Window source =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  // Done before the first message, since the target may ask for the data as soon as it knows of
  // the drag.
  XSetSelectionOwner(display, selection, source, CurrentTime);
  const Window target = static_cast<Window>(window);
  XWindowAttributes a{};
  XGetWindowAttributes(display, target, &a);
  int root_x = 0, root_y = 0;
  Window child = 0;
  XTranslateCoordinates(display, target, DefaultRootWindow(display), a.width / 2, a.height / 2,
                        &root_x, &root_y, &child);
  // The top byte of the first value is the protocol version. Its lowest bit stays 0, which says
  // that the types offered are all in this message.
  send_xdnd(display, target, atom("XdndEnter"), 5L << 24, static_cast<long>(uri_list_type), 0, 0,
            source);
  // The position is in root coordinates, x in the upper 16 bits and y in the lower: (300, 200) is
  // 300 * 65536 + 200 = 19661000.
  send_xdnd(display, target, atom("XdndPosition"), 0, static_cast<long>(root_x) << 16 | root_y,
            CurrentTime, static_cast<long>(atom("XdndActionCopy")), source);
  const std::string list = uri_list(paths);
  bool dropped = false, finished = false, accepted = false;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!finished && std::chrono::steady_clock::now() < until) {
    // XNextEvent would block on an empty queue and the time limit would never be looked at.
    if (XPending(display) == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      continue;
    }
    XEvent e;
    XNextEvent(display, &e);
    // A target may send more than one status; dropped makes sure that the drop is sent once.
    if (e.type == ClientMessage && e.xclient.message_type == atom("XdndStatus") && !dropped) {
      accepted = (e.xclient.data.l[1] & 1) != 0;
      if (!accepted) break;
      send_xdnd(display, target, atom("XdndDrop"), 0, CurrentTime, 0, 0, source);
      dropped = true;
    } else if (e.type == ClientMessage && e.xclient.message_type == atom("XdndFinished")) {
      finished = true;
    } else if (e.type == SelectionRequest) {
      // The drop's addresses, as the target asks for them.
      const XSelectionRequestEvent& r = e.xselectionrequest;
      XEvent reply{};
      reply.xselection.type = SelectionNotify;
      reply.xselection.requestor = r.requestor;
      reply.xselection.selection = r.selection;
      reply.xselection.target = r.target;
      reply.xselection.time = r.time;
      // None tells the requestor that the conversion was refused; it stands unless the list is
      // stored below. A request always gets an answer, so the target is not left waiting.
      reply.xselection.property = None;
      if (r.target == uri_list_type && r.property != None) {
        // The data must be in the property before the notify goes out, because the target reads it
        // on that event.
        XChangeProperty(display, r.requestor, r.property, uri_list_type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(list.data()),
                        static_cast<int>(list.size()));
        reply.xselection.property = r.property;
      }
      XSendEvent(display, r.requestor, False, NoEventMask, &reply);
      XFlush(display);
    }
  }
  // Ends the drag for the target after a refusal or a timeout, so that it does not go on expecting
  // a drop.
  if (!finished) send_xdnd(display, target, atom("XdndLeave"), 0, 0, 0, 0, source);
  XDestroyWindow(display, source);
  XCloseDisplay(display);
  return accepted && finished;
}

void request_close(unsigned long window) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &e);
  XCloseDisplay(display);  // flushes the request
}

// Sends the events one after the other, each made by make(i), to the
// clients that listen to the window with the mask.
template <typename Make>
void send_events(unsigned long window, long mask, int count, Make make) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return;
  for (int i = 0; i < count; i++) {
    XEvent e = make(display, i);
    XSendEvent(display, window, False, mask, &e);
  }
  // Waits until the server has handled every event sent, so a caller can rely on them being queued
  // for the client on return.
  XSync(display, False);
  XCloseDisplay(display);
}

// An input event of the window, at (x, y) of it, its time the nth millisecond.
template <typename Input>
Input input_event(Display* display, unsigned long window, int type, int x, int y, long time) {
  // Fields not set here stay zero, so the event carries no modifier or button state.
  Input e{};
  e.type = type;
  e.display = display;
  e.window = window;
  e.root = DefaultRootWindow(display);
  e.time = static_cast<Time>(time);
  e.x = x;
  e.y = y;
  e.same_screen = True;
  return e;
}

void send_key_taps(unsigned long window, const std::string& key, int count) {
  Display* names = XOpenDisplay(nullptr);
  if (names == nullptr) return;
  // Key codes belong to the server, not to a connection, so the code stays valid on the one that
  // send_events opens.
  const KeyCode code = XKeysymToKeycode(names, XStringToKeysym(key.c_str()));
  XCloseDisplay(names);
  // A press and its release 5 ms apart, taps 10 ms apart: no key repeats.
  send_events(window, KeyPressMask | KeyReleaseMask, 2 * count, [&](Display* display, int i) {
    XEvent e{};
    e.xkey =
        input_event<XKeyEvent>(display, window, i % 2 == 0 ? KeyPress : KeyRelease, 1, 1, 5L * i);
    e.xkey.keycode = code;
    return e;
  });
}

void send_pointer_moves(unsigned long window, int x, int y, int count) {
  send_events(window, PointerMotionMask, count, [&](Display* display, int i) {
    XEvent e{};
    // Alternates between x and x + 1, so each move differs in position from the one before.
    e.xmotion = input_event<XMotionEvent>(display, window, MotionNotify, x + i % 2, y, i);
    return e;
  });
}

void kill_client(unsigned long window) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return;
  XKillClient(display, window);
  XCloseDisplay(display);  // flushes the request
}

// A depth of 8 bits gives the maximum of 255 that the parser insists on.
Screenshot screenshot() { return ppm_screenshot(shell("import -window root -depth 8 ppm:-").text); }

Screenshot ppm_screenshot(const std::string& text) {
  Screenshot shot;
  const Output ppm{0, text};
  std::istringstream in(ppm.text);
  std::string magic;
  int maximum = 0;
  in >> magic >> shot.width >> shot.height >> maximum;
  // Exactly one byte is taken: skipping all white space would also swallow first pixels whose
  // bytes happen to be 0x20 or 0x0A.
  in.get();  // the one white-space byte before the pixels
  // Comment lines in the header are not understood; they leave a size of 0 and so give an empty
  // picture.
  if (magic != "P6" || maximum != 255 || shot.width <= 0 || shot.height <= 0) return Screenshot{};
  const size_t pixels = static_cast<size_t>(shot.width) * static_cast<size_t>(shot.height);
  const size_t start = static_cast<size_t>(in.tellg());
  if (ppm.text.size() < start + pixels * 3) return Screenshot{};
  shot.rgb.resize(pixels);
  const auto* bytes = reinterpret_cast<const uint8_t*>(ppm.text.data() + start);
  for (size_t i = 0; i < pixels; i++) {
    // Three bytes make one value with red on top: 0x12, 0x34, 0x56 become 0x123456.
    shot.rgb[i] = uint32_t{bytes[3 * i]} << 16 | uint32_t{bytes[3 * i + 1]} << 8 | bytes[3 * i + 2];
  }
  return shot;
}

// Writes the form that ppm_screenshot reads. A stream stays failed once it has failed, so a file
// that could not be opened shows in the one check at the end.
bool Screenshot::save(const std::string& path) const {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << width << " " << height << "\n255\n";
  for (const uint32_t p : rgb) {
    const char bytes[3] = {static_cast<char>(p >> 16), static_cast<char>(p >> 8),
                           static_cast<char>(p)};
    out.write(bytes, 3);
  }
  return static_cast<bool>(out);
}

std::vector<double> figures(const std::string& text, const std::string& name) {
  std::vector<double> values;
  std::istringstream lines(text);
  std::string line_name;
  double value = 0;
  // Reads pairs by white space and stops at the first that is not a word and a number, keeping
  // what it has: "fps 60\nms 16\nfps 58" gives 60 and 58 for fps.
  while (lines >> line_name >> value) {
    if (line_name == name) values.push_back(value);
  }
  return values;
}

std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool file_within(const std::string& path, double seconds) {
  const auto deadline = after(seconds);
  do {
    // True as soon as the file can be opened, which may be before its writer has finished.
    if (std::ifstream(path).good()) return true;
    pause_briefly();
  } while (Clock::now() < deadline);
  return false;
}

bool logged_within(const std::string& line, double seconds) {
  const auto deadline = after(seconds);
  do {
    const std::vector<std::string> lines = log_messages();
    // The whole line must be equal, not just contain the text. The messages are fetched anew on
    // each round, so lines logged meanwhile are seen.
    if (std::find(lines.begin(), lines.end(), line) != lines.end()) return true;
    pause_briefly();
  } while (Clock::now() < deadline);
  return false;
}

}  // namespace tarn_test
