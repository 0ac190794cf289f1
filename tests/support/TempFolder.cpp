/*
 * Gives a test its own folder on disk, named after the process and the running test, and removes
 * it with its contents on destruction. The free functions below move whole files in binary mode,
 * so bytes arrive unchanged.
 */
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace testsupport {

namespace {
// "Suite/Case" names of parameterised tests hold slashes.
std::string testName() {
  // Null when no test is running, hence the fallback name.
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "-" + info->name() : "no-test";
  // A slash left in the name would be taken as a folder separator in the path built from it.
  for (char& c : name)
    if (c == '/') c = '_';
  return name;
}
}  // namespace

TempFolder::TempFolder() {
  const std::string pattern = (std::filesystem::temp_directory_path() /
                               ("sniper-" + std::to_string(::getpid()) + "-" + testName() + "-XXXXXX"))
                                  .string();
  // mkdtemp replaces the six X characters in place, so it needs a writable, terminated copy of the
  // pattern.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder " + pattern);
  path = buffer.data();
}

TempFolder::~TempFolder() {
  // The overloads that take an error code report failure without throwing, which a destructor must
  // not do.
  std::error_code ec;
  // A test may have taken its own rights away to make a write fail.
  std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path, ec);
}

std::string TempFolder::write(const std::string& name, const std::string& bytes) const {
  const std::filesystem::path p = path / name;
  // The name may hold subfolders, such as "a/b.txt".
  std::filesystem::create_directories(p.parent_path());
  writeFile(p.string(), bytes);
  return p.string();
}

std::string TempFolder::read(const std::string& name) const { return readFile(file(name)); }

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as an empty string.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace testsupport
