# The libraries of the WebAssembly build: SDL2, Bullet, Recast/Detour and
# SQLite built from Debian's source packages by scripts/web into
# SNIPER_WEB_PREFIX, the header-only ones (glm, nlohmann-json, stb) linked in
# there from Debian's packages. WebGL 2 comes with Emscripten itself. No
# libcurl: the browser's own fetch answers the internet check.
set(SNIPER_WEB_PREFIX "" CACHE PATH "Where scripts/web installed the libraries built for WebAssembly")
if(NOT EXISTS "${SNIPER_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No WebAssembly libraries in SNIPER_WEB_PREFIX (\"${SNIPER_WEB_PREFIX}\"): "
                      "scripts/web builds them and configures this build")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${SNIPER_WEB_PREFIX}")

find_package(SQLite3 REQUIRED)
find_path(GLM_INCLUDE_DIR glm/glm.hpp REQUIRED)
find_path(JSON_INCLUDE_DIR nlohmann/json.hpp REQUIRED)
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
find_path(BULLET_INCLUDE_DIR btBulletDynamicsCommon.h PATH_SUFFIXES bullet REQUIRED)
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib BulletDynamics BulletCollision LinearMath DetourCrowd Detour Recast)
  find_library(WEB_${lib}_LIB ${lib} REQUIRED)
  list(APPEND SNIPER_WEB_LIBS ${WEB_${lib}_LIB})
endforeach()
# Ours, not the SDL2 port's configuration in Emscripten's own folders.
find_package(SDL2 CONFIG REQUIRED PATHS "${SNIPER_WEB_PREFIX}" NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)

# Exceptions are the game's way of refusing bad input, so they must be
# caught. JavaScript's exception handling, not WebAssembly's own: the frame
# loop hands the browser its thread by throwing past the callers' frames,
# which must stay as they are (WebAssembly's would run their destructors).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Its C++ library offers coroutines only through the draft header (Routine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${JSON_INCLUDE_DIR})

add_library(sniper_deps_core INTERFACE)
target_include_directories(sniper_deps_core SYSTEM INTERFACE ${GLM_INCLUDE_DIR} ${RECAST_INCLUDE_DIR} ${BULLET_INCLUDE_DIR})
target_link_libraries(sniper_deps_core INTERFACE SQLite::SQLite3 nlohmann_json::nlohmann_json ${SNIPER_WEB_LIBS})

# The window: SDL2's Emscripten backend (canvas, input, Web Audio, the
# Gamepad API) and WebGL 2 as OpenGL ES 3.0; stb's code is compiled in
# (Debian's libstb holds it for the desktop).
if(SNIPER_WINDOW)
  add_library(sniper_deps_window INTERFACE)
  target_include_directories(sniper_deps_window SYSTEM INTERFACE ${STB_INCLUDE_DIR})
  target_link_libraries(sniper_deps_window INTERFACE SDL2::SDL2-static)
  # SDL's sound and its callbacks call these of Emscripten's JavaScript
  # library (named in a file: their "$" would not survive the build's shell).
  file(WRITE ${CMAKE_BINARY_DIR}/sdl-library-functions.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  target_link_options(sniper_deps_window INTERFACE "-sMAX_WEBGL_VERSION=2" "-sMIN_WEBGL_VERSION=2"
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/sdl-library-functions.json")
endif()
if(SNIPER_WINDOW)
  add_library(sniper_stb STATIC ${CMAKE_SOURCE_DIR}/src/render/browser/StbImplementation.cpp)
  target_include_directories(sniper_stb SYSTEM PRIVATE ${STB_INCLUDE_DIR})
  target_link_libraries(sniper_deps_window INTERFACE sniper_stb)
endif()

# The game as a page: WebGL 2, memory that grows as the scenes need it, the
# scenes and fonts packed as the page's preloaded data (sniper.data) at the
# paths the game reads them from. The installed folder is the whole site.
function(sniper_web_game target)
  target_link_options(${target} PRIVATE
    "-sALLOW_MEMORY_GROWTH=1" "-sINITIAL_MEMORY=67108864" "-sMINIFY_HTML=0"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/scenes@/sniper/scenes")
  foreach(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf)
    file(REAL_PATH ${font} font_file)
    target_link_options(${target} PRIVATE "SHELL:--preload-file ${font_file}@${font}")
  endforeach()
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/scenes/scenes.json)
  set(out $<TARGET_FILE_DIR:${target}>)
  install(FILES ${out}/${target}.js ${out}/${target}.wasm ${out}/${target}.data DESTINATION .)
  foreach(package fonts-dejavu-core fonts-font-awesome)
    if(EXISTS /usr/share/doc/${package}/copyright)
      install(FILES /usr/share/doc/${package}/copyright DESTINATION licences RENAME ${package}.copyright)
    endif()
  endforeach()
endfunction()
