# The page around the WebAssembly game (web/): the shell page the link writes
# the game's script into, the manifest, the icons painted by
# packaging/SniperIcon.cpp, and the service worker with this build's key.
# Everything lands beside the game's .js/.wasm/.data, so that folder (and its
# install) is the whole site: index.html is the page.
#   sniper_web_page(TARGET)   in a build made with Emscripten only

function(sniper_web_page target)
  set(web ${CMAKE_SOURCE_DIR}/web)
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  target_link_options(${target} PRIVATE
    "SHELL:--shell-file ${web}/shell.html"
    "-lidbfs.js"
    "-sFORCE_FILESYSTEM=1"
    "-sEXPORTED_RUNTIME_METHODS=['ccall','cwrap','FS','addRunDependency','removeRunDependency']")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/shell.html)

  # The painter runs under node, writing straight into the build folder.
  add_executable(sniper-icon ${CMAKE_SOURCE_DIR}/packaging/SniperIcon.cpp ${CMAKE_SOURCE_DIR}/src/render/ui/GameIcon.cpp
    ${CMAKE_SOURCE_DIR}/src/render/ui/PixelImage.cpp)
  target_include_directories(sniper-icon PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(sniper-icon PRIVATE sniper_deps_window)
  target_link_options(sniper-icon PRIVATE "-sNODERAWFS=1" "-sALLOW_MEMORY_GROWTH=1")
  find_program(SNIPER_NODE NAMES node nodejs REQUIRED)
  set(out $<TARGET_FILE_DIR:${target}>)
  set(icons "")
  foreach(icon "icon-192.png;192;" "icon-512.png;512;" "icon-maskable-512.png;512;--maskable")
    list(GET icon 0 name)
    list(GET icon 1 size)
    list(GET icon 2 flag)
    add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${name}
      COMMAND ${SNIPER_NODE} --no-experimental-fetch $<TARGET_FILE:sniper-icon> ${CMAKE_CURRENT_BINARY_DIR}/${name} ${size} ${flag}
      DEPENDS sniper-icon COMMENT "Painting ${name}")
    list(APPEND icons ${CMAKE_CURRENT_BINARY_DIR}/${name})
  endforeach()
  add_custom_target(sniper_web_icons ALL DEPENDS ${icons})

  # After each link: the page as index.html, the manifest, and the service
  # worker keyed by a hash of this build's files.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DWEB=${web} -DOUT=${out} -DNAME=${target}
            -P ${CMAKE_SOURCE_DIR}/cmake/WebPageFiles.cmake
    COMMENT "Writing the page's manifest and service worker")
  add_dependencies(${target} sniper_web_icons)

  install(FILES ${icons} ${web}/manifest.webmanifest DESTINATION .)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/index.html ${CMAKE_CURRENT_BINARY_DIR}/sw.js DESTINATION .)
endfunction()
