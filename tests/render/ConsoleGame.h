// The game on the build's scenes, driven by console lines the way the
// screen tests drive it: a fresh profile in memory, the class-level fields
// at their start values, the clock at 8/16/2017 2:23 PM, seed 1 and the
// internet check answering, so every run reaches the same screen.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "app/console/Console.h"

namespace rendertest {

// From the first start to the main menu: past the version notice, the
// welcome gift and its reward panel.
inline constexpr const char* kToHome =
    "frames 1\npress /Canvas/Version/Box/Continue\npress /Canvas/Welcome/Box/Claim\nframes 20\n"
    "press /Canvas/Reward/Box/Ok\nframes 20\n";
// A profile that has seen the first start, for scenes loaded directly.
inline constexpr const char* kReturning = "pref init = 1\npref versioncheck = 1\n";

class ConsoleGame {
 public:
  ConsoleGame();
  // Runs the console lines of script in order, stopping at the first that fails.
  ::testing::AssertionResult run(const std::string& script);

  app::GameSession& session() { return *session_; }
  platform::Engine& engine() { return session_->engine(); }
  platform::Scene& scene() { return *session_->engine().scene(); }

 private:
  std::unique_ptr<app::GameSession> session_;
  std::ostringstream out_, err_;
  std::unique_ptr<app::Console> console_;
};

}  // namespace rendertest
