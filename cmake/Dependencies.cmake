# Every outside library the build needs. A missing one stops the configuration
# with one clear line instead of a wall of compiler errors.
find_package(PkgConfig QUIET)
if(NOT PkgConfig_FOUND)
  message(FATAL_ERROR "pkg-config is missing: run scripts/bootstrap")
endif()

function(vantr_require_pkg name module package)
  pkg_check_modules(${name} QUIET IMPORTED_TARGET ${module})
  if(NOT ${name}_FOUND)
    message(FATAL_ERROR "${module} is missing (Debian package ${package}): run scripts/bootstrap")
  endif()
endfunction()

vantr_require_pkg(FREETYPE freetype2 libfreetype-dev)
vantr_require_pkg(FONTCONFIG fontconfig libfontconfig-dev)
vantr_require_pkg(PNG libpng libpng-dev)
vantr_require_pkg(SDL2 sdl2 libsdl2-dev)
vantr_require_pkg(X11 x11 libx11-dev)
vantr_require_pkg(CDIO libcdio libcdio-dev)
vantr_require_pkg(CDIO_PARANOIA libcdio_paranoia libcdio-paranoia-dev)
vantr_require_pkg(DISCID libdiscid libdiscid-dev)
vantr_require_pkg(CURL libcurl libcurl4-openssl-dev)
vantr_require_pkg(SYSTEMD libsystemd libsystemd-dev)
vantr_require_pkg(SNDFILE sndfile libsndfile1-dev)
vantr_require_pkg(FLAC flac libflac-dev)
vantr_require_pkg(WAVPACK wavpack libwavpack-dev)
vantr_require_pkg(JPEG libjpeg libjpeg62-turbo-dev)

# A library loaded on first use (platform/dynload) is compiled against its
# header only: `target` sees the declarations of `imported` (a PkgConfig::
# target) but does not link it, so no run maps it before the feature asks.
function(vantr_use_headers target imported)
  target_include_directories(${target} SYSTEM PRIVATE $<TARGET_PROPERTY:${imported},INTERFACE_INCLUDE_DIRECTORIES>)
  target_compile_options(${target} PRIVATE $<TARGET_PROPERTY:${imported},INTERFACE_COMPILE_OPTIONS>)
  target_link_libraries(${target} PRIVATE dynload)
endfunction()
find_package(nlohmann_json 3 QUIET)
if(NOT nlohmann_json_FOUND)
  message(FATAL_ERROR "nlohmann-json is missing (Debian package nlohmann-json3-dev): run scripts/bootstrap")
endif()

if(VANTR_TESTS)
  find_package(GTest QUIET)
  if(NOT GTest_FOUND)
    message(FATAL_ERROR "GoogleTest is missing (Debian package libgtest-dev): run scripts/bootstrap")
  endif()
  include(GoogleTest)
endif()
if(VANTR_BENCH)
  find_package(benchmark QUIET)
  if(NOT benchmark_FOUND)
    message(FATAL_ERROR "Google Benchmark is missing (Debian package libbenchmark-dev): run scripts/bootstrap")
  endif()
endif()

# The player's processes carry the parts of the C++ run-time they use instead
# of mapping the shared one, whose symbol tables alone are 600 kB read at each
# start and whose relocations are some four thousand. A shared library of ours
# that carries them keeps them to itself (its interface is C), so that two
# copies never meet. The sanitizers bring their own run-times and keep the
# shared one.
function(vantr_carry_cxx_runtime target)
  if(VANTR_SANITIZE OR VANTR_TSAN OR VANTR_FUZZ)
    return()
  endif()
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "SHARED_LIBRARY")
    target_link_options(${target} PRIVATE -static-libstdc++ -Wl,--exclude-libs,ALL -Wl,--gc-sections)
  else()
    target_link_options(${target} PRIVATE -static-libstdc++)
  endif()
endfunction()
