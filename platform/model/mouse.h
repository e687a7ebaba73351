// The mouse buttons the model holds down, from the host's input.
#pragma once

namespace model {

void forget_mouse();

}  // namespace model
