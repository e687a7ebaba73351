// The project's own platform.h, of a name the library's sources use too.
#pragma once
#define OWN_PLATFORM_H 1
