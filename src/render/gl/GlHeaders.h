// The OpenGL declarations for this build: libepoxy's loader on a desktop
// (OpenGL 3.3 core or OpenGL ES 3.0, chosen when the context is made), the
// browser's WebGL 2 through Emscripten's OpenGL ES 3.0 headers. Which one the
// current context speaks is asked here, never of the loader directly.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace render {

// Whether textures can be swizzled (a one-channel texture read as white with
// that channel as alpha); WebGL 2 left swizzles out.
#ifdef __EMSCRIPTEN__
constexpr bool kTextureSwizzle = false;
#else
constexpr bool kTextureSwizzle = true;
#endif

// True for desktop OpenGL, false for OpenGL ES (and WebGL 2).
inline bool glIsDesktop() {
#ifdef __EMSCRIPTEN__
  return false;
#else
  return epoxy_is_desktop_gl();
#endif
}

// The context's version times ten: 33 for OpenGL 3.3, 30 for OpenGL ES 3.0.
inline int glVersion() {
#ifdef __EMSCRIPTEN__
  return 30;
#else
  return epoxy_gl_version();
#endif
}

}  // namespace render
