// The screen's refreshes: a clock of the screen's refresh rate on the host's
// clock, or the host's own refresh where it hears of one, and
// IDirectDraw::WaitForVerticalBlank, which waits for the next.
#include "host.h"
#include "model/calls.h"
#include "model/objects.h"
#include "model/screen.h"

namespace model {
namespace {

constexpr uint64_t microseconds_a_second = 1000000;

// Refresh n begins at the first whole microsecond at or after n / hz
// seconds, so that the refresh a reading falls in is reading * hz / 10^6,
// rounded down. Worked in parts, exact in 64 bits for rates up to
// max_refresh; past the clock's last reading, that reading.
uint64_t next_refresh(uint64_t now, uint32_t hz) {
  const uint64_t n = now / microseconds_a_second * hz + now % microseconds_a_second * hz /
                     microseconds_a_second + 1;
  const uint64_t seconds = n / hz;
  if (seconds >= UINT64_MAX / microseconds_a_second) return UINT64_MAX;
  return seconds * microseconds_a_second + (n % hz * microseconds_a_second + hz - 1) / hz;
}

void sleep_until(uint64_t microseconds) {
  if (host.sleep_until != nullptr) return host.sleep_until(microseconds);
  const uint64_t now = host.clock();
  if (microseconds > now) host.sleep(static_cast<DWORD>((microseconds - now + 999) / 1000));
}

void wait_for_refresh() {
  if (host.wait_refresh != nullptr) return host.wait_refresh();
  sleep_until(next_refresh(host.clock(), screen_refresh()));
}

}  // namespace
}  // namespace model

using namespace model;

HRESULT IDirectDraw::WaitForVerticalBlank(DWORD flags, HANDLE event) {
  if (const auto fault = enter(Op::DirectDrawWaitForVerticalBlank)) {
    return as_result<HRESULT>(*fault);
  }
  if (find_object(this) == nullptr) return DDERR_INVALIDOBJECT;
  // Only the wait for the refresh's beginning is modelled.
  if (flags != DDWAITVB_BLOCKBEGIN || event != nullptr) return DDERR_INVALIDPARAMS;
  wait_for_refresh();
  return DD_OK;
}
