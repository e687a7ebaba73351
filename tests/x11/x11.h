// Real windows in a virtual X server, for end-to-end tests: the server, the
// program under test, xdotool, screenshots, the close request that a
// window manager sends, and the end of a client's connection.
#pragma once

#include <stdint.h>
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace tarn_test {

// An X server of its own, on a free display number, with keys that do not
// repeat (a tap is one key). DISPLAY names it while it lives.
class XServer {
 public:
  // Xvfb, its screen width x height at 24 bits, stating dpi dots per inch.
  XServer(int width, int height, int dpi = 96);
  // Xorg with the configuration at config (the dummy video driver, whose
  // modes are really set), writing its log to log.
  XServer(const std::string& config, const std::string& log);
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  bool running() const { return pid_ > 0; }
  // Its name for DISPLAY: ":N".
  const std::string& display() const { return display_; }
  // Kills the server now, as a crash would, and waits until it is gone:
  // every client's connection breaks.
  void kill();

 private:
  void start(std::vector<std::string> command);
  pid_t pid_ = -1;
  std::string display_;
};

// A program started in the working directory with the environment as it is;
// its standard error written to the file errors, when named.
class Child {
 public:
  explicit Child(const std::string& path, const std::vector<std::string>& arguments = {},
                 const std::string& errors = "");
  ~Child();  // kills it if it still runs
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  // The exit status, or nothing when it has not ended within the time.
  std::optional<int> wait(double seconds);
  // Sends it the signal (SIGINT, as a terminal's Ctrl+C does; SIGSTOP, SIGCONT, ...).
  void signal(int number);

 private:
  pid_t pid_ = -1;
};

// What a shell command printed, with its status.
struct Output {
  int status;
  std::string text;
};
Output shell(const std::string& command);
// What a program printed on its standard output, run to its end as a Child.
Output run(const std::string& path, const std::string& arguments);

// The first window of that title, waiting up to seconds for it; 0 for none.
unsigned long window_named(const std::string& title, double seconds);
// Gives the window the keyboard focus: with no window manager nobody else does.
void focus(unsigned long window);
// A tap of the key, by its X name ("5", "Up", "Escape").
void tap(const std::string& key);
// Types the text as key presses, in the focus window, delay_ms apart. A
// character the keyboard lacks, xdotool types by binding it to a spare key
// for the moment: a delay long enough lets a program that reads its events
// once a frame read the key while it is still bound.
void type_text(const std::string& text, int delay_ms = 30);
// A click of a button (1 left, 2 middle, 3 right, as X numbers them) at
// (x, y) of the window, and a drag with the left button along a row. Each is
// one xdotool run: runs of their own could reach the server out of order,
// the button before the move.
void click(unsigned long window, int x, int y, int button);
void drag(unsigned long window, int from_x, int to_x, int y);
// Input sent to the window as the X server delivers it, straight to the
// clients that listen, all at once (the window needs no focus): count taps
// of the key (press and release), or count moves of the pointer to and fro
// between (x, y) and (x + 1, y) of the window. They have reached the
// server's queue for the window's client when the call returns.
void send_key_taps(unsigned long window, const std::string& key, int count);
void send_pointer_moves(unsigned long window, int x, int y, int count);
// Resizes the window as a user would; its title as the X server has it.
void resize(unsigned long window, int width, int height);
std::string title_of(unsigned long window);
// Waits up to seconds for no window of that title to be left.
bool gone(const std::string& title, double seconds);
// Whether the pointer's cursor shows now: its image has a pixel that is not
// wholly transparent (the XFixes extension's view of it).
bool cursor_shown();
// The pointer's cursor now as the XFixes extension has it: its name (empty
// for one made without), size, hot spot and a hash of its pixels.
std::string cursor_look();
// Where the window is and how big, as the X server has it.
struct Geometry {
  int x, y, width, height;
};
Geometry geometry(unsigned long window);
// The client area of width x height in the window: the whole X window on the
// sdl host; under Wine, whose unmanaged windows draw their own frame inside
// the X window, within that frame, alike on the left, right and bottom, the
// caption above.
Geometry client_area(unsigned long window, int width, int height);
// The size of the X screen now, as xrandr reports it; -1, -1 when unknown.
struct Size {
  int width, height;
};
Size screen_size();
// Files dropped on the window as a file manager drops them (XDND, version
// 5: the window told of text/uri-list, the pointer over its middle, the drop
// and its selection given as file:// addresses, each byte beyond ASCII and
// each space escaped): true when the window said it took them.
bool drop_files(unsigned long window, const std::vector<std::string>& paths);
// A 32-bit property of the window (_NET_WM_ICON, ...) as the X server has
// it; empty for none.
std::vector<uint32_t> cardinals_of(unsigned long window, const std::string& property);
// The close button as a window manager reports it: WM_DELETE_WINDOW.
void request_close(unsigned long window);
// Ends the connection of the client that made the window, as xkill does.
void kill_client(unsigned long window);

// The whole screen, 0x00RRGGBB row by row.
struct Screenshot {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;
  uint32_t at(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
  bool save(const std::string& path) const;  // as a PPM file
};
Screenshot screenshot();
// A picture in PPM (P6, 8 bits a channel); empty when it is not one.
Screenshot ppm_screenshot(const std::string& ppm);

// The figures of that name in "name value" lines, in order.
std::vector<double> figures(const std::string& text, const std::string& name);
// The whole file; empty when there is none.
std::string file_text(const std::string& path);
// Waits up to seconds for the file to be there.
bool file_within(const std::string& path, double seconds);

// Waits up to seconds for a line of "debug.txt".
bool logged_within(const std::string& line, double seconds);

}  // namespace tarn_test
