// Console control handlers.
#pragma once

namespace model {

void forget_console();

}  // namespace model
