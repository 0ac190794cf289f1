// The web client this build talks to the network with: libcurl on a desktop,
// the browser's fetch in a page. Both answer the same calls (get, the
// console's override, the last error), so the app names this alias only.
#pragma once

#ifdef __EMSCRIPTEN__
#include "platform/browser/BrowserWebClient.h"
namespace platform {
using LocalWebClient = BrowserWebClient;
}
#else
#include "platform/services/CurlWebClient.h"
namespace platform {
using LocalWebClient = CurlWebClient;
}
#endif
