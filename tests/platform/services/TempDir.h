// The services tests' name for the one temporary folder helper.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempFolder.h"

namespace servicestest {
using TempDir = testsupport::TempFolder;
}  // namespace servicestest
