#include "Convert.h"

#include <cstring>

namespace {

// The loop every converter shares: output pixel (x, y) is input pixel
// (x * hdelta >> 16, y * vdelta >> 16), truncated. Stores go through memcpy:
// a surface's pitch may leave its rows unaligned.
template <size_t bytes, typename Pack>
void convert(const uint8_t* in, uint8_t* out, const convert_data& cd, Pack pack) {
  uint64_t vpos = 0;
  for (uint32_t y = 0; y < cd.vcount; y++) {
    const uint32_t* row =
        reinterpret_cast<const uint32_t*>(in + static_cast<ptrdiff_t>(vpos >> 16) * cd.scan);
    uint64_t hpos = 0;
    for (uint32_t x = 0; x < cd.hcount; x++) {
      const auto value = pack(row[hpos >> 16]);
      static_assert(sizeof value >= bytes);
      memcpy(out, &value, bytes);  // little-endian: the low bytes first
      out += bytes;
      hpos += cd.hdelta;
    }
    out += cd.outjump;
    vpos += cd.vdelta;
  }
}

const uint8_t* input_of(const convert_data& cd) { return reinterpret_cast<const uint8_t*>(cd.in); }

}  // namespace

extern "C" {

void convert_15(convert_data cd) {
  convert<2>(input_of(cd), cd.out, cd, [](uint32_t p) {
    return static_cast<uint16_t>(((p >> 3) & 0x1F) | ((p >> 6) & 0x3E0) | ((p >> 9) & 0x7C00));
  });
}

void convert_16(convert_data cd) {
  convert<2>(input_of(cd), cd.out, cd, [](uint32_t p) {
    return static_cast<uint16_t>(((p >> 3) & 0x1F) | ((p >> 5) & 0x7E0) | ((p >> 8) & 0xF800));
  });
}

void convert_24(convert_data cd) {
  convert<3>(input_of(cd) + cd.inskip, cd.out + cd.outskip, cd, [](uint32_t p) { return p; });
}

void convert_32(convert_data cd) {
  convert<4>(input_of(cd), cd.out, cd, [](uint32_t p) { return p; });
}

}  // extern "C"
