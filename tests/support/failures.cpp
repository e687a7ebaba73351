/*
 * Lists the platform's operations and picks a failing result for each by its name, so that tests
 * can go through them and inject faults.
 */
#include "failures.h"

#include <map>

#include "platform.h"
#include "sim.h"

namespace tarn_test {

// Filled during static initialisation, so static initialisers in other source files must not count
// on it.
const std::vector<std::string> platform_operations = [] {
  std::vector<std::string> names;
  for (size_t i = 0; sim_operation(i) != nullptr; i++) names.push_back(sim_operation(i));
  return names;
}();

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
  // Has to come before the prefix test: a Release of a DirectDraw interface also starts with
  // "IDirectDraw", but returns a reference count, not an error code.
  if (operation.find("::Release") != std::string::npos) return 1;
  if (const auto found = known.find(operation); found != known.end()) return found->second;
  if (operation.rfind("IDirectDraw", 0) == 0 || operation == "DirectDrawCreate") {
    return DDERR_GENERIC;
  }
  return 0;
}

}  // namespace tarn_test
