#include "failures.h"

#include <map>

#include "platform.h"

namespace tarn_test {

const std::vector<std::string> platform_operations = {"GetModuleHandleA",
                                                      "LoadCursorA",
                                                      "RegisterClassExA",
                                                      "CreateWindowExA",
                                                      "DestroyWindow",
                                                      "ShowWindow",
                                                      "UpdateWindow",
                                                      "SetFocus",
                                                      "SetActiveWindow",
                                                      "SetForegroundWindow",
                                                      "GetSystemMetrics",
                                                      "ShowCursor",
                                                      "PeekMessageA",
                                                      "TranslateMessage",
                                                      "DispatchMessageA",
                                                      "WaitMessage",
                                                      "DefWindowProcA",
                                                      "BeginPaint",
                                                      "EndPaint",
                                                      "GetClientRect",
                                                      "ClientToScreen",
                                                      "OffsetRect",
                                                      "SetRect",
                                                      "DirectDrawCreate",
                                                      "IDirectDraw::SetCooperativeLevel",
                                                      "IDirectDraw::EnumDisplayModes",
                                                      "IDirectDraw::SetDisplayMode",
                                                      "IDirectDraw::CreateSurface",
                                                      "IDirectDraw::CreateClipper",
                                                      "IDirectDraw::Release",
                                                      "IDirectDrawSurface::SetClipper",
                                                      "IDirectDrawSurface::GetPixelFormat",
                                                      "IDirectDrawSurface::IsLost",
                                                      "IDirectDrawSurface::Restore",
                                                      "IDirectDrawSurface::Lock",
                                                      "IDirectDrawSurface::Unlock",
                                                      "IDirectDrawSurface::Blt",
                                                      "IDirectDrawSurface::Release",
                                                      "IDirectDrawClipper::SetHWnd",
                                                      "IDirectDrawClipper::Release"};

intptr_t failure_result(const std::string& operation) {
  static const std::map<std::string, HRESULT> known = {
      {"IDirectDrawSurface::IsLost", DDERR_SURFACELOST},
      {"IDirectDrawSurface::Restore", DDERR_WRONGMODE},
      {"IDirectDrawSurface::Lock", DDERR_SURFACEBUSY},
      {"IDirectDrawSurface::Unlock", DDERR_NOTLOCKED},
      {"IDirectDrawSurface::Blt", DDERR_SURFACELOST},
      {"IDirectDraw::CreateSurface", DDERR_OUTOFMEMORY},
      {"IDirectDraw::SetDisplayMode", DDERR_INVALIDMODE},
  };
  if (operation.find("::Release") != std::string::npos) return 1;
  if (const auto found = known.find(operation); found != known.end()) return found->second;
  if (operation.rfind("IDirectDraw", 0) == 0 || operation == "DirectDrawCreate") {
    return DDERR_GENERIC;
  }
  return 0;
}

}  // namespace tarn_test
