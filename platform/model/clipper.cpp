// The IDirectDrawClipper interface: a clipper follows one window's client area.
#include "model/calls.h"
#include "model/handles.h"
#include "model/objects.h"
#include "model/window.h"

namespace model {
namespace {

Table<IDirectDrawClipper*, Clipper>& clippers() {
  static auto* state = new Table<IDirectDrawClipper*, Clipper>;
  return *state;
}

}  // namespace

Clipper* find_clipper(IDirectDrawClipper* clipper) { return clippers().find(clipper); }

size_t live_clippers() { return clippers().records.size(); }

IDirectDrawClipper* new_clipper(IDirectDraw* owner) {
  return clippers().add(Kind::clipper, Clipper{owner});
}

// Returns the references left: with 2 held, one drop returns 1 and keeps the record. The last drop
// erases it, after which c must not be used. An unknown handle gives 0 as well.
ULONG drop_clipper(IDirectDrawClipper* clipper) {
  Clipper* c = find_clipper(clipper);
  if (c == nullptr) return 0;
  if (--c->refs > 0) return c->refs;
  clippers().records.erase(clipper);
  return 0;
}

// Goes by owner and ignores the reference counts, so a clipper still held by the program ends with
// its object; SetHWnd on it then gives DDERR_INVALIDOBJECT.
void release_clippers_of(IDirectDraw* object) {
  std::erase_if(clippers().records, [object](const auto& c) { return c.second.owner == object; });
}

}  // namespace model

using namespace model;

HRESULT IDirectDrawClipper::SetHWnd(DWORD flags, HWND window) {
  if (const auto fault = enter(Op::ClipperSetHWnd)) return as_result<HRESULT>(*fault);
  Clipper* c = find_clipper(this);
  if (c == nullptr) return DDERR_INVALIDOBJECT;
  if (flags != 0 || find_window(window) == nullptr) return DDERR_INVALIDPARAMS;
  // Reached only when every check has passed, so a failed call leaves the earlier window in place.
  c->window = window;
  return DD_OK;
}

ULONG IDirectDrawClipper::Release() {
  if (const auto fault = enter(Op::ClipperRelease)) return as_result<ULONG>(*fault);
  return drop_clipper(this);
}
