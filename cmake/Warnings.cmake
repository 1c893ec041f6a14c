# Every target is built with the full warning set. Warnings are errors only
# where asked (scripts/build and CI turn VANTR_WERROR on): a user's or a
# packager's build must not fail on the warnings of another compiler version.
option(VANTR_WERROR "Treat warnings as errors" OFF)
add_compile_options(-Wall -Wextra)
if(VANTR_WERROR)
  add_compile_options(-Werror)
endif()

if(VANTR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
if(VANTR_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
if(VANTR_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VANTR_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Adds a subdirectory only when it has a CMakeLists.txt of its own.
function(vantr_add_subdirectories)
  foreach(dir IN LISTS ARGN)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# Adds every subdirectory that has a CMakeLists.txt.
function(vantr_add_all_subdirectories)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(dir IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${dir} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# The player is small in memory: nearly all of a program's code that is in the
# page cache is resident once it runs (the kernel maps the pages around each
# one touched), so its size is what it costs. In an optimised build without
# sanitizers the code is compiled for the link-time optimiser as well as
# normally (the tests link the normal code, and so quickly), and the player
# is linked whole by it; the code that runs rarely (the windows' and dialogs'
# logic, names, settings, the bus) is compiled for size, the code that runs
# for every paint or every sound sample for speed. Half the size, the same
# speed where it counts.
set(VANTR_LEAN_BUILD OFF)
if(NOT VANTR_SANITIZE AND NOT VANTR_TSAN AND NOT VANTR_FUZZ AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU"
   AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(VANTR_LEAN_BUILD ON)
  add_compile_options(-flto=auto -ffat-lto-objects)
  # Every other program links the normal code; vantr_link_whole asks otherwise.
  add_link_options(-fno-lto)
endif()

# The code of `target` runs rarely: compiled for size in a lean build.
function(vantr_cold_code target)
  if(VANTR_LEAN_BUILD)
    target_compile_options(${target} PRIVATE -Os)
  endif()
endfunction()

# `target` (a program) is linked by the link-time optimiser in a lean build.
function(vantr_link_whole target)
  if(VANTR_LEAN_BUILD)
    # gcc takes a -fno-lto anywhere on the line over a later -flto.
    get_target_property(options ${target} LINK_OPTIONS)
    list(REMOVE_ITEM options -fno-lto)
    set_target_properties(${target} PROPERTIES LINK_OPTIONS "${options}")
    target_link_options(${target} PRIVATE -flto=auto -ffunction-sections -fdata-sections -Wl,--gc-sections)
  endif()
endfunction()
