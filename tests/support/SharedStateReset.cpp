// Every test starts and ends with the game's class-level shared fields at
// their program-start values, so no fixture has to remember to reset them and
// no test sees what the one before it left behind.
#include <gtest/gtest.h>

#include "platform/reflect/TypeInfo.h"

namespace testsupport {
namespace {

class SharedStateReset : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { platform::StaticRegistry::instance().resetAll(); }
  // After the fixture is gone, so what its engine's teardown changed is reset too.
  void OnTestEnd(const ::testing::TestInfo&) override { platform::StaticRegistry::instance().resetAll(); }
};

const bool kInstalled = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new SharedStateReset);
  return true;
}();

}  // namespace
}  // namespace testsupport
