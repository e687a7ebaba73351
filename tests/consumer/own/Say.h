// The project's own Say.h, of a name the library's sources use too.
#pragma once
#define OWN_SAY_H 1
