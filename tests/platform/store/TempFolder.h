// The store tests' names for the one temporary folder helper.
#pragma once

#include "support/TempFolder.h"

namespace storetest {

using TempFolder = testsupport::TempFolder;
inline std::string readBytes(const std::string& path) { return testsupport::readFile(path); }
inline void writeBytes(const std::string& path, const std::string& bytes) { testsupport::writeFile(path, bytes); }

}  // namespace storetest
