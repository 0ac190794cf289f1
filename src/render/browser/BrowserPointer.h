// The page's half of capturing the pointer while the right button holds the
// scope up. A browser locks the pointer only from inside the press's own
// event handler, and the game hears the press a frame later, so SDL's
// request would wait for the next press: the release, when the lock is no
// longer wanted. This asks for the lock in the press itself; InputMapper
// frees it through SDL as on a desktop. It also keeps the browser's menu
// off the right button. Built for the browser only; depends on Emscripten.
#pragma once

namespace render {

class BrowserPointer {
 public:
  // Once per page; later calls do nothing.
  static void install();
};

}  // namespace render
