// Every platform call passes here first: it is counted, and it fails when a
// fault set from the test-control API is due.
#pragma once

#include <stdint.h>

#include <iterator>
#include <optional>
#include <string_view>
#include <type_traits>

namespace model {

// The platform's operations, and below, in the same order, the name of each
// as a program calls it: a new operation goes into both lists.
enum class Op {
  GetModuleHandleA,
  LoadLibraryA,
  GetProcAddress,
  SetProcessDpiAwarenessContext,
  SetProcessDpiAwareness,
  SetProcessDPIAware,
  LoadCursorA,
  RegisterClassExA,
  RegisterClassExW,
  CreateWindowExA,
  DestroyWindow,
  ShowWindow,
  UpdateWindow,
  SetFocus,
  SetActiveWindow,
  SetForegroundWindow,
  GetSystemMetrics,
  ShowCursor,
  SetCursor,
  TrackMouseEvent,
  PeekMessageA,
  PeekMessageW,
  TranslateMessage,
  DispatchMessageA,
  DispatchMessageW,
  WaitMessage,
  DefWindowProcA,
  DefWindowProcW,
  BeginPaint,
  EndPaint,
  GetClientRect,
  ClientToScreen,
  OffsetRect,
  SetRect,
  AdjustWindowRectEx,
  SetWindowTextA,
  GetDC,
  ReleaseDC,
  GetDeviceCaps,
  QueryPerformanceCounter,
  QueryPerformanceFrequency,
  Sleep,
  ChangeDisplaySettingsA,
  SetConsoleCtrlHandler,
  DirectDrawCreate,
  DirectDrawSetCooperativeLevel,
  DirectDrawEnumDisplayModes,
  DirectDrawSetDisplayMode,
  DirectDrawCreateSurface,
  DirectDrawCreateClipper,
  DirectDrawRelease,
  DirectDrawWaitForVerticalBlank,
  SurfaceSetClipper,
  SurfaceGetPixelFormat,
  SurfaceIsLost,
  SurfaceRestore,
  SurfaceLock,
  SurfaceUnlock,
  SurfaceBlt,
  SurfaceRelease,
  ClipperSetHWnd,
  ClipperRelease,
  GetWindowRect,
  SetWindowPos,
  GlobalAlloc,
  GlobalLock,
  GlobalUnlock,
  GlobalSize,
  GlobalFree,
  OpenClipboard,
  CloseClipboard,
  EmptyClipboard,
  SetClipboardData,
  GetClipboardData,
  DragAcceptFiles,
  DragQueryFileW,
  DragFinish,
  CreateBitmap,
  DeleteObject,
  CreateIconIndirect,
  DestroyIcon,
  SendMessageA,
  count
};
inline constexpr const char* operation_names[] = {
    "GetModuleHandleA",
    "LoadLibraryA",
    "GetProcAddress",
    "SetProcessDpiAwarenessContext",
    "SetProcessDpiAwareness",
    "SetProcessDPIAware",
    "LoadCursorA",
    "RegisterClassExA",
    "RegisterClassExW",
    "CreateWindowExA",
    "DestroyWindow",
    "ShowWindow",
    "UpdateWindow",
    "SetFocus",
    "SetActiveWindow",
    "SetForegroundWindow",
    "GetSystemMetrics",
    "ShowCursor",
    "SetCursor",
    "TrackMouseEvent",
    "PeekMessageA",
    "PeekMessageW",
    "TranslateMessage",
    "DispatchMessageA",
    "DispatchMessageW",
    "WaitMessage",
    "DefWindowProcA",
    "DefWindowProcW",
    "BeginPaint",
    "EndPaint",
    "GetClientRect",
    "ClientToScreen",
    "OffsetRect",
    "SetRect",
    "AdjustWindowRectEx",
    "SetWindowTextA",
    "GetDC",
    "ReleaseDC",
    "GetDeviceCaps",
    "QueryPerformanceCounter",
    "QueryPerformanceFrequency",
    "Sleep",
    "ChangeDisplaySettingsA",
    "SetConsoleCtrlHandler",
    "DirectDrawCreate",
    "IDirectDraw::SetCooperativeLevel",
    "IDirectDraw::EnumDisplayModes",
    "IDirectDraw::SetDisplayMode",
    "IDirectDraw::CreateSurface",
    "IDirectDraw::CreateClipper",
    "IDirectDraw::Release",
    "IDirectDraw::WaitForVerticalBlank",
    "IDirectDrawSurface::SetClipper",
    "IDirectDrawSurface::GetPixelFormat",
    "IDirectDrawSurface::IsLost",
    "IDirectDrawSurface::Restore",
    "IDirectDrawSurface::Lock",
    "IDirectDrawSurface::Unlock",
    "IDirectDrawSurface::Blt",
    "IDirectDrawSurface::Release",
    "IDirectDrawClipper::SetHWnd",
    "IDirectDrawClipper::Release",
    "GetWindowRect",
    "SetWindowPos",
    "GlobalAlloc",
    "GlobalLock",
    "GlobalUnlock",
    "GlobalSize",
    "GlobalFree",
    "OpenClipboard",
    "CloseClipboard",
    "EmptyClipboard",
    "SetClipboardData",
    "GetClipboardData",
    "DragAcceptFiles",
    "DragQueryFileW",
    "DragFinish",
    "CreateBitmap",
    "DeleteObject",
    "CreateIconIndirect",
    "DestroyIcon",
    "SendMessageA",
};
static_assert(std::size(operation_names) == static_cast<size_t>(Op::count),
              "a name for every operation");

// Counts one call of op. Returns the result the call must fail with when a
// fault is due, else nothing.
std::optional<intptr_t> enter(Op op);

// A fault's result as the operation's return type.
template <typename T>
T as_result(intptr_t result) {
  if constexpr (std::is_pointer_v<T>) {
    return reinterpret_cast<T>(result);
  } else {
    return static_cast<T>(result);
  }
}

// Faults and counters, for the test-control API. fail and calls_of return
// false or nothing for a name that is no operation.
bool fail(std::string_view operation, uint64_t nth, intptr_t result);
void fail_call(uint64_t k, intptr_t result);
uint64_t call_count();
std::optional<uint64_t> calls_of(std::string_view operation);
void forget_calls();
// Recording keeps the operation of every call while it is on; a reset turns
// it off and forgets what was kept.
void record_calls(bool on);
// The name of the nth recorded call (from 1), or null past the last.
const char* recorded_call(uint64_t n);
// The name of the ith operation (from 0), or null past the last.
const char* operation_name(size_t i);

}  // namespace model
