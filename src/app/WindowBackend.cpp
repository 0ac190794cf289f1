/*
 * Holds the one shared backend, built empty on first use.
 */
#include "app/WindowBackend.h"

namespace app {

WindowBackend& WindowBackend::installed() {
  static WindowBackend backend;
  return backend;
}

}  // namespace app
