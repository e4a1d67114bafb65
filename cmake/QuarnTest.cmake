find_package(GTest REQUIRED)
include(GoogleTest)

# One test program per test folder: every .cpp in it. Tests that open a window need the
# DISPLAY that scripts/with-xvfb.sh provides; with OWN_X_SERVER each test runs on an X server of
# its own.
function(quarn_test_folder name)
  cmake_parse_arguments(ARG "OWN_X_SERVER" "" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/tools)
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest_main GTest::gmock quarn_testsupport)
  if(QUARN_SANITIZE)
    target_link_libraries(${name} PRIVATE quarn_sanitizeroptions)
  endif()
  target_compile_definitions(${name} PRIVATE
    QUARN_SOURCE_DIR="${CMAKE_SOURCE_DIR}" QUARN_BINARY_DIR="${CMAKE_BINARY_DIR}")
  if(ARG_OWN_X_SERVER)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/scripts/with-xvfb.sh)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    # Each property holds one value: the discovery passes the values on unquoted, and a list
    # would be split into further properties.
    PROPERTIES ENVIRONMENT "LANG=C.UTF-8" ENVIRONMENT_MODIFICATION "SDL_AUDIODRIVER=set:dummy")
endfunction()
