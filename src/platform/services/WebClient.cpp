#include "platform/services/WebClient.h"

#include "platform/services/Services.h"

namespace platform {

WebClient::~WebClient() = default;

namespace {
// No page ever answers; it says so at once, on the caller's thread.
class NullWebClient final : public WebClient {
 public:
  using WebClient::get;
  bool get(const std::string&, int) override { return false; }
  bool answersAtOnce() const override { return true; }
};
}  // namespace

template <>
WebClient& nullService<WebClient>() {
  static NullWebClient none;
  return none;
}

}  // namespace platform
