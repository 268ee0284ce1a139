# quorvex_library(<name> <folder> [PUBLIC_LIBS ...])
# A static library of every .cpp in <folder> (not recursive). A folder with no sources yet
# gives an interface library, so the targets exist before their code does.
function(quorvex_library name folder)
  cmake_parse_arguments(ARG "" "" "PUBLIC_LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${folder})
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${folder})
    target_link_libraries(${name} INTERFACE ${ARG_PUBLIC_LIBS})
  endif()
endfunction()

# quorvex_test(<name> <folder> LIBS ...)
# One GoogleTest executable of every .cpp in <folder>, its tests registered with CTest.
# A folder without tests yet gives no executable.
function(quorvex_test name folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QUORVEX_RUNTIME_DIR})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${QUORVEX_RUNTIME_DIR}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QUORVEX_TEST_FRAMES=${CMAKE_BINARY_DIR}/test-frames")
endfunction()
