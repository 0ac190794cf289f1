#include "platform/services/Adverts.h"

namespace platform {

Adverts::~Adverts() = default;

}  // namespace platform
