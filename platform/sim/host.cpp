// The headless host: placeholder until the model lands.
#include "model/host.h"
