# quorvex_layer(<name> FOLDERS <folder>... [EXCLUDE <regex>] [LIBS ...])
# One static library per layer of the engine or the application: every .cpp under the folders
# (recursively), linked to the layers and system libraries below it. The layer check runs first,
# so a layer that includes a header of a layer above it fails the build.
function(quorvex_layer name)
  cmake_parse_arguments(ARG "" "EXCLUDE" "FOLDERS;LIBS" ${ARGN})
  set(sources)
  foreach(folder ${ARG_FOLDERS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  add_dependencies(${name} layer_check)
endfunction()

# quorvex_test(<name> <folder> [RECURSE] LIBS ...)
# One GoogleTest executable of every .cpp in <folder> (and its subfolders with RECURSE), its tests
# registered with CTest. A folder without tests yet gives no executable.
function(quorvex_test name folder)
  cmake_parse_arguments(ARG "RECURSE" "" "LIBS" ${ARGN})
  if(ARG_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  endif()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} testsupport GTest::gtest GTest::gmock GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QUORVEX_RUNTIME_DIR})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${QUORVEX_RUNTIME_DIR}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QUORVEX_TEST_FRAMES=${CMAKE_BINARY_DIR}/test-frames")
endfunction()
