// The converting loop one pixel at a time, as the converters are defined:
// the oracle that the fast converters are tested and measured against.
#pragma once

#include "Convert.h"

// Converts cd as convert_format_of(bits)->convert would; nothing for other bits.
void reference_convert(uint32_t bits, convert_data cd);
