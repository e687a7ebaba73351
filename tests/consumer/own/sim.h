// The project's own sim.h, of a name the library's sources use too.
#pragma once
#define OWN_SIM_H 1
