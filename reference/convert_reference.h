// The converting loop one pixel at a time, as the converters are defined:
// the oracle that the fast converters are tested and measured against.
#pragma once

#include "Convert.h"

// Converts cd as convert_15, _16, _24 or _32 would for bits 15, 16, 24 or 32.
void reference_convert(uint32_t bits, convert_data cd);
