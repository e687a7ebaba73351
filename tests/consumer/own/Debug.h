// The project's own Debug.h, of a name the library's sources use too.
#pragma once
#define OWN_DEBUG_H 1
