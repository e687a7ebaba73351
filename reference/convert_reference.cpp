#include "convert_reference.h"

#include <cstring>

namespace {

uint32_t pack(uint32_t bits, uint32_t p) {
  switch (bits) {
    case 15: return ((p >> 3) & 0x1F) | ((p >> 6) & 0x3E0) | ((p >> 9) & 0x7C00);
    case 16: return ((p >> 3) & 0x1F) | ((p >> 5) & 0x7E0) | ((p >> 8) & 0xF800);
    default: return p;  // 24 bits keep the first three bytes, 32 bits all four
  }
}

}  // namespace

void reference_convert(uint32_t bits, convert_data cd) {
  const convert_format* format = convert_format_of(bits);
  if (format == nullptr) return;
  const size_t bytes = format->bytes;
  const uint8_t* in = reinterpret_cast<const uint8_t*>(cd.in);
  uint8_t* out = cd.out;
  if (bits == 24) {
    in += cd.inskip;
    out += cd.outskip;
  }
  uint64_t vpos = 0;
  for (uint32_t y = 0; y < cd.vcount; y++) {
    // Row offsets pointer-wide; every load and store byte-safe: rows and
    // surfaces need not be aligned.
    const uint8_t* row = in + static_cast<ptrdiff_t>(vpos >> 16) * cd.scan;
    uint64_t hpos = 0;
    for (uint32_t x = 0; x < cd.hcount; x++) {
      uint32_t p;
      memcpy(&p, row + static_cast<ptrdiff_t>(hpos >> 16) * 4, 4);
      const uint32_t value = pack(bits, p);
      memcpy(out, &value, bytes);  // little-endian: the low bytes first
      out += bytes;
      hpos += cd.hdelta;
    }
    out += cd.outjump;
    vpos += cd.vdelta;
  }
}
