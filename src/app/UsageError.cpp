/*
 * Prints the mistake to the caller's stream and returns the status to exit with; never exits
 * itself.
 */
#include "app/UsageError.h"

#include <ostream>

namespace app {

int UsageError::report(std::ostream& err, const std::string& command, const std::string& message,
                       const std::string& help) {
  err << command << ": " << message << "; try \"" << help << "\"\n";
  return kStatus;
}

}  // namespace app
