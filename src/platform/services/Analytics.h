// The analytics service as the game sees it: named events with a map of
// values ("LevelStart" with "levelindex"). Where they go is the provider's
// business; see LocalAnalytics for this build's.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace platform {

class Analytics {
 public:
  virtual ~Analytics();
  virtual void customEvent(const std::string& name, const nlohmann::json& values) = 0;
};

}  // namespace platform
