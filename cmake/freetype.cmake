# FreeType built for the start-up link: the 2.12.1 source that Debian ships, with PNG,
# bzip2, brotli and HarfBuzz off and zlib from the system's static archive. The
# program rasterises only its own embedded TrueType fonts, which carry no PNG
# glyphs, so the PNG support of the system's archive brings libpng and libm into
# the process for nothing.
#
# vesk_build_freetype(OUT_ARCHIVE OUT_INCLUDE) downloads the source once into the
# build tree, checks its SHA-256 against the value below (downloaded code is never
# used unchecked), configures and builds it there, and sets OUT_ARCHIVE to the
# static library and OUT_INCLUDE to its headers. A finished build is reused while
# its stamp matches. On any failure (no network, file gone, wrong checksum, build
# error) both are left empty with one message, and the caller links the system's
# archive as before: this never fails the configure.

set(VESK_FREETYPE_URL "https://deb.debian.org/debian/pool/main/f/freetype/freetype_2.12.1+dfsg.orig.tar.xz"
    CACHE STRING "Where the start-up build's FreeType source is downloaded from")
# The value in Debian's signed source description (freetype_2.12.1+dfsg-5+deb12u4.dsc).
set(VESK_FREETYPE_SHA256 "7dedb6b9adf331559daea614a83b8de42a753e685ec8e1c4bdb4529eb880b0d1")

function(vesk_build_freetype out_archive out_include)
  set(${out_archive} "" PARENT_SCOPE)
  set(${out_include} "" PARENT_SCOPE)
  set(root ${CMAKE_BINARY_DIR}/freetype-nopng)
  set(prefix ${root}/prefix)
  set(archive ${prefix}/lib/libfreetype.a)
  set(include ${prefix}/include/freetype2)
  # Anything that changes the result goes into the stamp, so a change rebuilds.
  find_library(VESK_ZLIB_ARCHIVE NAMES libz.a)
  set(flags "-O2 -g -fstack-protector-strong -D_FORTIFY_SOURCE=2")
  set(options
    -DCMAKE_BUILD_TYPE=Release "-DCMAKE_C_FLAGS_RELEASE=${flags}"
    -DCMAKE_C_COMPILER=${CMAKE_C_COMPILER}
    -DCMAKE_INSTALL_PREFIX=${prefix} -DCMAKE_INSTALL_LIBDIR=lib
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=ON
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON)
  if(VESK_ZLIB_ARCHIVE)
    list(APPEND options -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY=${VESK_ZLIB_ARCHIVE})
  else()
    list(APPEND options -DFT_DISABLE_ZLIB=ON)
  endif()
  string(SHA256 stamp "${VESK_FREETYPE_SHA256};${options};subpixel")
  if(EXISTS ${archive} AND EXISTS ${root}/stamp)
    file(READ ${root}/stamp old)
    if(old STREQUAL stamp)
      set(${out_archive} ${archive} PARENT_SCOPE)
      set(${out_include} ${include} PARENT_SCOPE)
      return()
    endif()
  endif()

  set(tarball ${root}/freetype-2.12.1.tar.xz)
  set(fallback "the system's static FreeType (with libpng and libm) is linked instead")
  if(EXISTS ${tarball})
    file(SHA256 ${tarball} sum)
    if(NOT sum STREQUAL VESK_FREETYPE_SHA256)
      file(REMOVE ${tarball})
    endif()
  endif()
  if(NOT EXISTS ${tarball})
    file(MAKE_DIRECTORY ${root})
    file(DOWNLOAD ${VESK_FREETYPE_URL} ${tarball}.part STATUS status INACTIVITY_TIMEOUT 20 TIMEOUT 120)
    list(GET status 0 code)
    if(NOT code EQUAL 0)
      list(GET status 1 why)
      file(REMOVE ${tarball}.part)
      message(WARNING "FreeType source not downloaded (${VESK_FREETYPE_URL}: ${why}): ${fallback}")
      return()
    endif()
    file(SHA256 ${tarball}.part sum)
    if(NOT sum STREQUAL VESK_FREETYPE_SHA256)
      file(REMOVE ${tarball}.part)
      message(WARNING "FreeType source has SHA-256 ${sum}, not ${VESK_FREETYPE_SHA256}: ${fallback}")
      return()
    endif()
    file(RENAME ${tarball}.part ${tarball})
  endif()

  message(STATUS "Building FreeType 2.12.1 without PNG support in ${root}")
  file(REMOVE_RECURSE ${root}/src ${root}/build ${prefix} ${root}/stamp)
  file(MAKE_DIRECTORY ${root}/src)
  file(ARCHIVE_EXTRACT INPUT ${tarball} DESTINATION ${root}/src)
  # Subpixel rendering on, as in the system's FreeType (its only other option change).
  set(option_h ${root}/src/freetype-2.12.1/include/freetype/config/ftoption.h)
  file(READ ${option_h} text)
  string(REPLACE "/* #define FT_CONFIG_OPTION_SUBPIXEL_RENDERING */" "#define FT_CONFIG_OPTION_SUBPIXEL_RENDERING"
         text "${text}")
  file(WRITE ${option_h} "${text}")
  set(jobs $ENV{VESK_JOBS})
  if(NOT jobs)
    cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${root}/src/freetype-2.12.1 -B ${root}/build -G ${CMAKE_GENERATOR} ${options}
    RESULT_VARIABLE result OUTPUT_FILE ${root}/configure.log ERROR_FILE ${root}/configure.log)
  if(result EQUAL 0)
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${root}/build -j ${jobs} --target install
      RESULT_VARIABLE result OUTPUT_FILE ${root}/build.log ERROR_FILE ${root}/build.log)
  endif()
  if(NOT result EQUAL 0 OR NOT EXISTS ${archive})
    message(WARNING "FreeType did not build (see ${root}/configure.log and build.log): ${fallback}")
    return()
  endif()
  file(REMOVE_RECURSE ${root}/src ${root}/build)
  file(WRITE ${root}/stamp "${stamp}")
  set(${out_archive} ${archive} PARENT_SCOPE)
  set(${out_include} ${include} PARENT_SCOPE)
endfunction()
