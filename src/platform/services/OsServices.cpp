#include "platform/services/OsServices.h"

#include "platform/services/Services.h"

namespace platform {

OsServices::~OsServices() = default;

namespace {
// Opens nothing, knows of no installed app, shares nothing.
class NullOsServices final : public OsServices {
 public:
  bool openUrl(const std::string&) override { return false; }
  bool isAppInstalled(const std::string&) override { return false; }
  void shareText(const std::string&) override {}
};
}  // namespace

template <>
OsServices& nullService<OsServices>() {
  static NullOsServices none;
  return none;
}

}  // namespace platform
