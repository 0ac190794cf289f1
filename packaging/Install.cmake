# Installing, laid out as Debian lays out a game: the program in games/, its
# scenes in share/games/sniper/scenes (found from the executable), a menu
# entry, icons painted by packaging/SniperIcon.cpp, the AppStream metainfo
# and the manual page sniper(6), made from the program's own --help texts.
# The fonts are the system's (fonts-dejavu-core, fonts-font-awesome, which
# the package depends on), never copies.
set(SNIPER_ICON_SIZES 16 32 48 64 128 256)
install(TARGETS sniper RUNTIME DESTINATION games)
install(DIRECTORY scenes/ DESTINATION share/games/sniper/scenes)
install(FILES packaging/sniper.desktop DESTINATION share/applications)
install(FILES packaging/example.sniper.Sniper.metainfo.xml DESTINATION share/metainfo)
install(FILES packaging/copyright DESTINATION share/doc/sniper)

# Debian wants its changelog and manual pages compressed with gzip -9n.
function(sniper_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND gzip -9nc ${source} > ${output}
    DEPENDS ${source} COMMENT "Compressing ${output}" VERBATIM)
endfunction()
# A native package: we are its makers and its packagers, so its changelog is
# changelog.gz and its version has no Debian revision.
sniper_gzip(${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT sniper.6
  COMMAND ${CMAKE_COMMAND} -DSNIPER=$<TARGET_FILE:sniper> -DOUT=${CMAKE_CURRENT_BINARY_DIR}/sniper.6
    -DVERSION=${PROJECT_VERSION} -P ${CMAKE_CURRENT_SOURCE_DIR}/packaging/ManPage.cmake
  DEPENDS sniper ${CMAKE_CURRENT_SOURCE_DIR}/packaging/ManPage.cmake COMMENT "Writing the manual page")
sniper_gzip(${CMAKE_CURRENT_BINARY_DIR}/sniper.6 ${CMAKE_CURRENT_BINARY_DIR}/sniper.6.gz)
add_custom_target(sniper_docs ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
  ${CMAKE_CURRENT_BINARY_DIR}/sniper.6.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION share/doc/sniper)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/sniper.6.gz DESTINATION share/man/man6)

if(SNIPER_HAVE_WINDOW)
  add_executable(sniper-icon packaging/SniperIcon.cpp src/render/ui/GameIcon.cpp src/render/ui/PixelImage.cpp)
  target_include_directories(sniper-icon PRIVATE src)
  target_link_libraries(sniper-icon PRIVATE sniper_deps_window)
  sniper_warnings(sniper-icon)
  set(icons "")
  foreach(size ${SNIPER_ICON_SIZES})
    set(png ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}/sniper.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}
      COMMAND sniper-icon ${png} ${size}
      DEPENDS sniper-icon COMMENT "Painting the ${size} px icon")
    install(FILES ${png} DESTINATION share/icons/hicolor/${size}x${size}/apps)
    list(APPEND icons ${png})
  endforeach()
  set(svg ${CMAKE_CURRENT_BINARY_DIR}/icons/scalable/sniper.svg)
  add_custom_command(OUTPUT ${svg}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons/scalable
    COMMAND sniper-icon ${svg}
    DEPENDS sniper-icon COMMENT "Drawing the scalable icon")
  install(FILES ${svg} DESTINATION share/icons/hicolor/scalable/apps)
  add_custom_target(sniper_icons ALL DEPENDS ${icons} ${svg})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sniper)
# No address of ours exists; .example is the name set aside for examples (RFC 2606).
set(CPACK_PACKAGE_CONTACT "Sniper developers <packaging@sniper.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D sniper game: thirty missions through a rifle scope")
# The summary above is its first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Sniper is a game of patience and one good shot. Through the scope of a
rifle the player watches a scene, finds the target among the people in it
and takes the shot, sparing the civilians.

The chapter has thirty missions; three regions (a train yard, a ship and a
destroyed city) add their own levels, and the cash earned buys rifles.
It plays with mouse, keyboard, game controller or touch screen, in a window
drawn with OpenGL 3.3 or OpenGL ES 3.0.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the scan of linked libraries cannot see: the fonts, and the libraries
# SDL and libepoxy open at run time (GL for a window, EGL and OpenGL for the
# offscreen screenshot, GLES for --gl es).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-font-awesome, libgl1, libegl1, libopengl0, libgles2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, libegl-mesa0, libglx-mesa0")
include(CPack)
