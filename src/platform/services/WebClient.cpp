#include "platform/services/WebClient.h"

namespace platform {

WebClient::~WebClient() = default;

}  // namespace platform
