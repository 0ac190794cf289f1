#include "platform/services/Analytics.h"

namespace platform {

Analytics::~Analytics() = default;

}  // namespace platform
