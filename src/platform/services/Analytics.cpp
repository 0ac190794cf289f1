/*
 * Supplies one shared do-nothing analytics object, so code handed it can report events without
 * first checking for a real provider.
 */
#include "platform/services/Analytics.h"

#include "platform/services/Services.h"

namespace platform {

Analytics::~Analytics() = default;

namespace {
// Drops every event.
class NullAnalytics final : public Analytics {
 public:
  void customEvent(const std::string&, const nlohmann::json&) override {}
};
}  // namespace

template <>
Analytics& nullService<Analytics>() {
  static NullAnalytics none;
  return none;
}

}  // namespace platform
