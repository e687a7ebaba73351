// Files dropped on a window: the windows that accept them, and the drops
// their names are read from.
#include "model/drop.h"

#include <algorithm>
#include <string>
#include <vector>

#include "input.h"
#include "model/calls.h"
#include "model/handles.h"
#include "model/messages.h"
#include "model/window.h"
#include "utf8.h"

namespace model {
namespace {

struct Drops {
  std::vector<HWND> accepting;
  Table<HDROP, std::vector<std::u16string>> names;
};

// Allocated once and never destroyed, as every table of the model.
Drops& drops() {
  static Drops* state = new Drops;
  return *state;
}

bool accepts(HWND window) {
  const std::vector<HWND>& a = drops().accepting;
  return std::find(a.begin(), a.end(), window) != a.end();
}

}  // namespace

size_t drop_count() { return drops().names.records.size(); }

void drop_window_gone(HWND window) { std::erase(drops().accepting, window); }

void forget_drops() { drops() = Drops{}; }

}  // namespace model

using namespace model;

void model_post_drop(HWND window, const char* const* paths, size_t count) {
  if (find_window(window) == nullptr || !accepts(window) || paths == nullptr || count == 0) return;
  std::vector<std::u16string> names;
  for (size_t i = 0; i < count; i++) names.push_back(utf8::utf16_of(paths[i]));
  const HDROP drop = drops().names.add(Kind::drop, std::move(names));
  post(window, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
}

void WINAPI DragAcceptFiles(HWND window, BOOL accept) {
  if (enter(Op::DragAcceptFiles)) return;  // a failure does nothing: the call has no result
  if (find_window(window) == nullptr) return;
  drop_window_gone(window);
  if (accept) drops().accepting.push_back(window);
}

UINT WINAPI DragQueryFileW(HDROP drop, UINT file, LPWSTR name, UINT count) {
  if (const auto fault = enter(Op::DragQueryFileW)) return as_result<UINT>(*fault);
  const std::vector<std::u16string>* names = drops().names.find(drop);
  if (names == nullptr) return 0;
  if (file == 0xFFFFFFFFu) return static_cast<UINT>(names->size());
  if (file >= names->size()) return 0;
  const std::u16string& n = (*names)[file];
  if (name == nullptr) return static_cast<UINT>(n.size());
  if (count == 0) return 0;
  const size_t copied = std::min<size_t>(n.size(), count - 1);
  // Each element a UTF-16 unit, whatever the width of WCHAR here.
  for (size_t i = 0; i < copied; i++) name[i] = static_cast<WCHAR>(n[i]);
  name[copied] = 0;
  return static_cast<UINT>(copied);
}

void WINAPI DragFinish(HDROP drop) {
  if (enter(Op::DragFinish)) return;
  drops().names.records.erase(drop);
}
