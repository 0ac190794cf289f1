/*
 * Builds a game session with a console over it and feeds the console scripts line by line, turning
 * the first failed line into a gtest failure that carries the console's error text.
 */
#include "ConsoleGame.h"

#include "platform/reflect/TypeInfo.h"

namespace rendertest {

ConsoleGame::ConsoleGame() {
  // Static fields outlive a session, so they are reset before the new one is built.
  platform::StaticRegistry::instance().resetAll();
  session_ = std::make_unique<app::GameSession>(app::SessionOptions{});
  console_ = std::make_unique<app::Console>(*session_, out_, err_);
  EXPECT_TRUE(run("clock \"8/16/2017 2:23:00 PM\"\nseed 1\nonline true"));
}

::testing::AssertionResult ConsoleGame::run(const std::string& script) {
  std::istringstream in(script);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    console_->runLine(line, n);
    if (console_->failures() != 0) return ::testing::AssertionFailure() << err_.str();
  }
  return ::testing::AssertionSuccess();
}

}  // namespace rendertest
