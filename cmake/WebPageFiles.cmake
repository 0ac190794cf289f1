# Run after the web build links (see WebPage.cmake): writes index.html, the
# manifest and sw.js beside the game's files. The service worker's key is a
# hash of every file it keeps, so each build fills a cache of its own.
#   cmake -DWEB=<web folder> -DOUT=<build folder> -DNAME=<target> -P WebPageFiles.cmake
configure_file(${OUT}/${NAME}.html ${OUT}/index.html COPYONLY)
configure_file(${WEB}/manifest.webmanifest ${OUT}/manifest.webmanifest COPYONLY)

set(kept index.html ${NAME}.js ${NAME}.wasm ${NAME}.data manifest.webmanifest
         icon-192.png icon-512.png icon-maskable-512.png)
set(hashes "")
set(files "'./'")
foreach(f ${kept})
  if(EXISTS ${OUT}/${f})
    file(SHA256 ${OUT}/${f} h)
    string(APPEND hashes "${h}")
    string(APPEND files ", '${f}'")
  endif()
endforeach()
string(SHA256 key "${hashes}")
string(SUBSTRING "${key}" 0 16 SNIPER_BUILD_KEY)
set(SNIPER_PAGE_FILES "${files}")
configure_file(${WEB}/sw.js.in ${OUT}/sw.js @ONLY)
