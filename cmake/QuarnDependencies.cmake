# The Debian packages that scripts/install-deps.sh brings in.
find_package(PkgConfig REQUIRED)
find_package(OpenGL REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(SDL REQUIRED IMPORTED_TARGET sdl)
pkg_check_modules(SDL_IMAGE REQUIRED IMPORTED_TARGET SDL_image)
pkg_check_modules(SDL_MIXER REQUIRED IMPORTED_TARGET SDL_mixer)
pkg_check_modules(SDL_NET REQUIRED IMPORTED_TARGET SDL_net)
pkg_check_modules(SDL_TTF REQUIRED IMPORTED_TARGET SDL_ttf)
pkg_check_modules(TINYXML REQUIRED IMPORTED_TARGET tinyxml)
pkg_check_modules(GLU REQUIRED IMPORTED_TARGET glu)

# smpeg ships only its config script.
find_program(SMPEG_CONFIG smpeg-config REQUIRED)
execute_process(COMMAND ${SMPEG_CONFIG} --libs OUTPUT_VARIABLE SMPEG_LIBS OUTPUT_STRIP_TRAILING_WHITESPACE)
add_library(quarn_smpeg INTERFACE)
target_include_directories(quarn_smpeg INTERFACE /usr/include/smpeg)
separate_arguments(SMPEG_LIBS_LIST UNIX_COMMAND "${SMPEG_LIBS}")
target_link_libraries(quarn_smpeg INTERFACE ${SMPEG_LIBS_LIST})

# SDL's headers are included as <SDL/SDL.h> style paths and as <SDL.h>; both work.
add_library(quarn_sdl INTERFACE)
target_link_libraries(quarn_sdl INTERFACE PkgConfig::SDL PkgConfig::SDL_IMAGE PkgConfig::SDL_MIXER
  PkgConfig::SDL_NET PkgConfig::SDL_TTF quarn_smpeg OpenGL::GL PkgConfig::GLU)
