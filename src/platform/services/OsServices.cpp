#include "platform/services/OsServices.h"

namespace platform {

OsServices::~OsServices() = default;

}  // namespace platform
