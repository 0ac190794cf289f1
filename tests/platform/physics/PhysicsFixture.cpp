/*
 * Makes the log component's two fields settable from scene JSON, and supplies the directory and
 * object text the physics tests load.
 */
#include "PhysicsFixture.h"
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/reflect/TypeBuilder.h"

namespace physicstest {

SNIPER_DEFINE_TYPE(ContactLog, "ContactLog", [](auto& t) {
  t.field("label", &ContactLog::label);
  t.field("phases", &ContactLog::phases);
})

std::string fixtureDir() {
  // The process id gives test processes running at the same time separate directories, so none
  // rewrites a file another is reading.
  const std::string dir = ::testing::TempDir() + "physics" + std::to_string(::getpid());
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/empty.json") << R"({"objects": []})";
  return dir;
}

std::string box(const std::string& name, const std::string& position, const std::string& size,
                const std::string& extra) {
  return R"({"name": ")" + name + R"(", "position": )" + position + extra +
         R"(, "components": [{"type": "BoxCollider", "size": )" + size + "}]}";
}

}  // namespace physicstest
