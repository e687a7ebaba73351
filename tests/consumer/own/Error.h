// The project's own Error.h, of a name the library's sources use too.
#pragma once
#define OWN_ERROR_H 1
