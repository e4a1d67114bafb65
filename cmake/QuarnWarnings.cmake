# Warnings for all of the project's own code; outside text must never become a printf format.
add_compile_options(-Wall -Wextra -Wformat=2 -Wno-unused-parameter)
if(QUARN_WERROR)
  add_compile_options(-Werror)
endif()

if(QUARN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Fuzz targets need every library they reach instrumented for libFuzzer's coverage.
if(QUARN_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
