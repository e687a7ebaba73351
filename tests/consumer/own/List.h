// The project's own List.h, of a name the library's sources use too.
#pragma once
#define OWN_LIST_H 1
