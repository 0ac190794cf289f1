# Every third-party package comes from Debian; see README for the list.
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
  return()
endif()
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(CURL REQUIRED)
find_package(Threads REQUIRED)
find_path(GLM_INCLUDE_DIR glm/glm.hpp REQUIRED)

# Bullet's own CMake config is broken on Debian 12; pkg-config works.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)

# Recast/Detour ships neither CMake nor pkg-config files.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)

add_library(sniper_deps_core INTERFACE)
target_include_directories(sniper_deps_core SYSTEM INTERFACE
  ${GLM_INCLUDE_DIR} ${RECAST_INCLUDE_DIR} ${BULLET_INCLUDE_DIRS})
target_link_libraries(sniper_deps_core INTERFACE
  SQLite::SQLite3 nlohmann_json::nlohmann_json CURL::libcurl Threads::Threads
  PkgConfig::BULLET ${DETOUR_CROWD_LIB} ${DETOUR_LIB} ${RECAST_LIB})

if(SNIPER_WINDOW)
  find_package(SDL2 CONFIG)
  pkg_check_modules(EPOXY IMPORTED_TARGET epoxy)
  if(SDL2_FOUND AND EPOXY_FOUND)
    add_library(sniper_deps_window INTERFACE)
    target_link_libraries(sniper_deps_window INTERFACE SDL2::SDL2 PkgConfig::EPOXY)
    pkg_check_modules(STB IMPORTED_TARGET stb)
    if(STB_FOUND)
      target_link_libraries(sniper_deps_window INTERFACE PkgConfig::STB)
    endif()
  else()
    message(STATUS "SDL2 or libepoxy missing: building without the window")
  endif()
endif()
