/*
 * Hangs two listeners on the page's canvas, which then work without further calls from C++.
 */
#include "render/browser/BrowserPointer.h"

#include <emscripten.h>

namespace render {

void BrowserPointer::install() {
  // clang-format off
  EM_ASM({
    var canvas = Module['canvas'];
    if (!canvas || canvas.sniperPointerLock) return;
    canvas.sniperPointerLock = true;
    canvas.addEventListener('mousedown', function(e) {
      // Button 2 is the right one; a canvas that already holds the lock does not ask again.
      if (e.button === 2 && canvas.requestPointerLock && document.pointerLockElement !== canvas) {
        var asked = canvas.requestPointerLock();
        if (asked && asked.catch) asked.catch(function() {});  // refused: the pointer aims unlocked
      }
    }, true);
    canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
  });
  // clang-format on
}

}  // namespace render
