// The IDirectDrawClipper interface: a clipper follows one window's client area.
#include <algorithm>
#include <deque>

#include "model/calls.h"
#include "model/objects.h"
#include "model/window.h"

namespace model {
namespace {

std::deque<Clipper>& clippers() {
  static auto* state = new std::deque<Clipper>;
  return *state;
}

void end_clipper(Clipper& c) {
  c.alive = false;
  detach_clipper(&c);
}

}  // namespace

Clipper* find_clipper(const IDirectDrawClipper* clipper) {
  for (Clipper& c : clippers()) {
    if (&c == clipper) return c.alive ? &c : nullptr;
  }
  return nullptr;
}

size_t live_clippers() {
  return static_cast<size_t>(std::count_if(clippers().begin(), clippers().end(),
                                           [](const Clipper& c) { return c.alive; }));
}

Clipper* new_clipper(DirectDrawObject* owner) { return &clippers().emplace_back(owner); }

ULONG drop_clipper(Clipper* clipper) {
  if (--clipper->refs == 0) end_clipper(*clipper);
  return clipper->refs;
}

void release_clippers_of(const DirectDrawObject* object) {
  for (Clipper& c : clippers()) {
    if (c.alive && c.owner == object) end_clipper(c);
  }
}

}  // namespace model

using namespace model;

HRESULT IDirectDrawClipper::SetHWnd(DWORD flags, HWND window) {
  if (const auto fault = enter(Op::ClipperSetHWnd)) return as_result<HRESULT>(*fault);
  Clipper* c = find_clipper(this);
  if (c == nullptr) return DDERR_INVALIDOBJECT;
  if (flags != 0 || find_window(window) == nullptr) return DDERR_INVALIDPARAMS;
  c->window = window;
  return DD_OK;
}

ULONG IDirectDrawClipper::Release() {
  if (const auto fault = enter(Op::ClipperRelease)) return as_result<ULONG>(*fault);
  Clipper* c = find_clipper(this);
  return c == nullptr ? 0 : drop_clipper(c);
}
