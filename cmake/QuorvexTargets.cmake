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

# quorvex_test_headers(<target>)
# A test target reads GoogleTest and the common standard headers from the tests' precompiled header
# (test_headers, tests/CMakeLists.txt), built once for every suite.
function(quorvex_test_headers name)
  if(TARGET test_headers)
    target_precompile_headers(${name} REUSE_FROM test_headers)
    target_compile_options(${name} PRIVATE -pthread)
  endif()
endfunction()

# quorvex_test(<name> <folder> [RECURSE] [COST <seconds>] LIBS ...)
# One GoogleTest executable of every .cpp in <folder> (and its subfolders with RECURSE), its tests
# registered with CTest. A folder without tests yet gives no executable. COST is about how long one
# of its tests runs: CTest starts the costliest first (until it has timings of its own from an
# earlier run in the tree), so that slow suites overlap the many short tests instead of trailing.
function(quorvex_test name folder)
  cmake_parse_arguments(ARG "RECURSE" "COST" "LIBS" ${ARGN})
  if(NOT ARG_COST)
    set(ARG_COST 0)
  endif()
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
  quorvex_test_headers(${name})
  set_property(GLOBAL APPEND PROPERTY QUORVEX_TEST_SUITES ${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QUORVEX_RUNTIME_DIR})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${QUORVEX_RUNTIME_DIR}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES COST ${ARG_COST} ENVIRONMENT "QUORVEX_TEST_FRAMES=${CMAKE_BINARY_DIR}/test-frames")
endfunction()

# quorvex_test_batches()
# Compiles the files of every suite made by quorvex_test in batches (one translation unit per batch),
# which spares the compiler generating the same GoogleTest and library code once per file: about a
# third of the time. tools/unitygroups.py chooses the batches so that no two files that could change
# each other's meaning share one (names at file scope, macros, third-party headers), and the build
# chooses anew when any file it read changes, so new tests need no care. Call it after the suites.
# QUORVEX_TEST_BATCH_SIZE=1 compiles every test file on its own.
set(QUORVEX_TEST_BATCH_SIZE 8 CACHE STRING "Test files compiled together at most (1: each on its own)")
function(quorvex_test_batches)
  get_property(suites GLOBAL PROPERTY QUORVEX_TEST_SUITES)
  if(QUORVEX_TEST_BATCH_SIZE LESS 2 OR NOT suites)
    return()
  endif()
  set(arguments)
  foreach(suite ${suites})
    get_target_property(sources ${suite} SOURCES)
    list(JOIN sources "," joined)
    list(APPEND arguments "${suite}=${joined}")
  endforeach()
  set(read ${CMAKE_CURRENT_BINARY_DIR}/test_batches_read.txt)
  execute_process(
    COMMAND ${PYTHON3} ${PROJECT_SOURCE_DIR}/tools/unitygroups.py --size ${QUORVEX_TEST_BATCH_SIZE} --read ${read}
            --include ${PROJECT_SOURCE_DIR} --include ${PROJECT_SOURCE_DIR}/APP/source
            --include ${PROJECT_SOURCE_DIR}/APP --include ${PROJECT_SOURCE_DIR}/tools ${arguments}
    OUTPUT_VARIABLE lines
    RESULT_VARIABLE failed)
  if(failed)
    message(WARNING "The test files could not be grouped; each is compiled on its own.")
    return()
  endif()
  string(REPLACE "\n" ";" lines "${lines}")
  foreach(line ${lines})
    if(line MATCHES "^([^ ]+) (.+)$")
      set_source_files_properties(${CMAKE_MATCH_2} PROPERTIES UNITY_GROUP ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set_target_properties(${suites} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # GCC spares a test's own file the warning that a class (each TEST_F) derives from one of an
  # anonymous namespace, but not the files a batch includes.
  foreach(suite ${suites})
    target_compile_options(${suite} PRIVATE -Wno-subobject-linkage)
  endforeach()
  file(STRINGS ${read} inputs)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${inputs} ${PROJECT_SOURCE_DIR}/tools/unitygroups.py)
endfunction()
