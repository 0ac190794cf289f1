// The app tests' names for the one temporary folder helper: a fresh folder
// per test, removed afterwards, and whole-file reading.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempFolder.h"

namespace apptest {

using TestFolder = testsupport::TempFolder;
using testsupport::readFile;

}  // namespace apptest
