/*
 * Keeps one set of hooks, created empty on first use.
 */
#include "app/HostHooks.h"

namespace app {

HostHooks& HostHooks::installed() {
  static HostHooks hooks;
  return hooks;
}

}  // namespace app
