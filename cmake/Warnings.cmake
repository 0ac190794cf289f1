function(sniper_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion)
  # clang's -Wconversion also checks signedness, which GCC's does not in C++;
  # keep the two compilers to one set of warnings so neither build drifts.
  # clang 14 also takes a routine that starts a fresh copy of itself for
  # endless recursion (GCC's -Winfinite-recursion still checks plain calls).
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${target} PRIVATE -Wno-sign-conversion -Wno-infinite-recursion)
  endif()
  if(SNIPER_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(SNIPER_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
