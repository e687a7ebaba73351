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
  for (uint32_t y = 0; y < cd.vcount; y++) {
    // Output pixel (x, y) shows input pixel (x * columns / hcount, y * rows /
    // vcount), rounded down. Row offsets pointer-wide; every load and store
    // byte-safe: rows and surfaces need not be aligned.
    const uint64_t source_row = uint64_t{y} * cd.rows / cd.vcount;
    const uint8_t* row = in + static_cast<ptrdiff_t>(source_row) * cd.scan;
    for (uint32_t x = 0; x < cd.hcount; x++) {
      const uint64_t column = uint64_t{x} * cd.columns / cd.hcount;
      uint32_t p;
      memcpy(&p, row + static_cast<ptrdiff_t>(column) * 4, 4);
      const uint32_t value = pack(bits, p);
      memcpy(out, &value, bytes);  // little-endian: the low bytes first
      out += bytes;
    }
    out += cd.outjump;
  }
}
