# The Windows build (cmake/toolchain-mingw64.cmake): SDL2 built from Debian's source package
# into this build folder, the programs made desktop programs with the pig's head as their icon,
# and the test programs that run under wine.
#
# Generators run at build time come from a native build, named by cache variables
# (GRUNZEL_FONT_GENERATOR, GRUNZEL_STROKE_FONT_GENERATOR, GRUNZEL_INTRO_GENERATOR,
# GRUNZEL_ICON_GENERATOR); windows/build.sh passes them.

if(GRUNZEL_SDL_HOST)
  execute_process(
    COMMAND sh ${PROJECT_SOURCE_DIR}/windows/build-sdl2.sh ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR}
    RESULT_VARIABLE sdl2_result)
  if(NOT sdl2_result EQUAL 0)
    message(FATAL_ERROR "SDL2 for Windows could not be built (see ${CMAKE_BINARY_DIR}/sdl2/*.log)")
  endif()
  set(SDL2_DIR ${CMAKE_BINARY_DIR}/sdl2/install/lib/cmake/SDL2 CACHE PATH "SDL2 for Windows" FORCE)
endif()

# The programs' own main() is their entry, a desktop program's too (mingw-w64's start-up code
# calls it); SDL's replacement entry is not used.
add_compile_definitions(SDL_MAIN_HANDLED)

# Header-only libraries of the build machine serve the cross build as they are.
set(STB_INCLUDE_DIR /usr/include/stb CACHE PATH "Folder of stb_image_write.h")

function(grunzel_windows_finish)
  # Desktop programs: no console window opens beside the game or the animation player.
  foreach(program Grunzel aaplay)
    if(TARGET ${program})
      set_target_properties(${program} PROPERTIES WIN32_EXECUTABLE ON)
    endif()
  endforeach()
  foreach(program Grunzel launcher)
    if(TARGET ${program})
      target_sources(${program} PRIVATE ${GRUNZEL_WINDOWS_ICON_RC})
      set_source_files_properties(${GRUNZEL_WINDOWS_ICON_RC} TARGET_DIRECTORY ${program}
                                  PROPERTIES OBJECT_DEPENDS ${GRUNZEL_WINDOWS_ICON})
      add_dependencies(${program} grunzel_pig_icon)
    endif()
  endforeach()
  if(TARGET SDL2::SDL2)
    # SDL2.dll lies beside the programs, as it does in the zip.
    add_custom_target(grunzel_sdl2_dll ALL
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_BINARY_DIR}/sdl2/install/bin/SDL2.dll
              ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/SDL2.dll VERBATIM)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL grunzel_windows_finish)

add_subdirectory(${PROJECT_SOURCE_DIR}/tests/windows ${CMAKE_BINARY_DIR}/tests/windows)

# GCC 12 warns of overlapping copies in std::string concatenations at -O3 that cannot happen
# (its bug 105329); the cross build is optimised at that level.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict)
endif()
