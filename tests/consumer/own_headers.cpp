// The project's own headers, of names that the library's sources use too:
// linked after the library, their folder comes after its include path, which
// must hold no header of the library's inside.
#include "Debug.h"
#include "Error.h"
#include "List.h"
#include "Say.h"
#include "platform.h"
#include "sim.h"

#if !defined(OWN_DEBUG_H) || !defined(OWN_ERROR_H) || !defined(OWN_LIST_H) || \
    !defined(OWN_SAY_H) || !defined(OWN_PLATFORM_H) || !defined(OWN_SIM_H)
#error "the library's include path put a header of its inside before the project's own"
#endif

