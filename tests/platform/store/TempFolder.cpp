/*
 * Makes a uniquely named folder under the test temp directory that lasts as long as its object,
 * and reads and writes whole files as raw bytes.
 */
#include "platform/store/TempFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace storetest {

TempFolder::TempFolder() {
  std::string pattern = testing::TempDir() + "sniper-store-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  // mkdtemp fills in the six X characters in place, so it needs a writable, null-terminated
  // buffer, and path_ is taken from it only afterwards.
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
  path_ = buffer.data();
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace storetest
