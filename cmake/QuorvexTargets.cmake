# quorvex_layer(<name> FOLDERS <folder>... [EXCLUDE <regex>] [LIBS ...])
# One static library per layer of the engine or the application: every .cpp under the folders
# (recursively), linked to the layers and system libraries below it, compiled in batches
# (quorvex_batches). The layer check runs first, so a layer that includes a header of a layer above
# it fails the build.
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
  set_property(GLOBAL APPEND PROPERTY QUORVEX_BATCHED_LIBRARIES ${name})
  # The standard headers, precompiled once for every layer (library_headers below). -pthread for all,
  # as the GLib and SDL flags bring it to some layers, so that every layer sees the same macros.
  target_compile_options(${name} PRIVATE -pthread)
  if(NOT CMAKE_DISABLE_PRECOMPILE_HEADERS)
    if(NOT TARGET library_headers)
      file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/library_headers.cpp CONTENT "")
      add_library(library_headers OBJECT ${CMAKE_BINARY_DIR}/library_headers.cpp)
      target_compile_options(library_headers PRIVATE -pthread)
      target_precompile_headers(library_headers PRIVATE ${PROJECT_SOURCE_DIR}/Plinth/base/StandardHeaders.h)
    endif()
    target_precompile_headers(${name} REUSE_FROM library_headers)
  endif()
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
# One GoogleTest executable of every .cpp in <folder> (and its subfolders with RECURSE), each of its
# suites one CTest test. A folder without tests yet gives no executable. COST is about how long one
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
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} testsupport test_main GTest::gtest GTest::gmock)
  quorvex_test_headers(${name})
  set_property(GLOBAL APPEND PROPERTY QUORVEX_TEST_SUITES ${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QUORVEX_RUNTIME_DIR})
  quorvex_test_suites(${name} ${ARG_COST} "QUORVEX_TEST_FRAMES=${CMAKE_BINARY_DIR}/test-frames")
endfunction()

# quorvex_test_suites(<target> <cost> <environment>)
# Registers the program's GoogleTest suites with CTest, one test per suite named after it
# ("ctest -R MainFrame"), listed when CTest runs (cmake/QuorvexSuites.cmake). The program's main
# (tests/support/TestMain.cpp) ends with 77 when every test it ran skipped itself, which CTest
# reports as skipped.
function(quorvex_test_suites target cost environment)
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites")
  file(GENERATE OUTPUT "${base}_include.cmake" CONTENT
"if(EXISTS [==[$<TARGET_FILE:${target}>]==])
  if(NOT EXISTS [==[${base}_list.cmake]==] OR
     NOT [==[${base}_list.cmake]==] IS_NEWER_THAN [==[$<TARGET_FILE:${target}>]==] OR
     NOT [==[${base}_list.cmake]==] IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\" OR
     NOT [==[${base}_list.cmake]==] IS_NEWER_THAN [==[${PROJECT_SOURCE_DIR}/cmake/QuorvexSuites.cmake]==])
    include([==[${PROJECT_SOURCE_DIR}/cmake/QuorvexSuites.cmake]==])
    quorvex_suites_impl(PROGRAM [==[$<TARGET_FILE:${target}>]==] TARGET ${target}
      WORKING_DIR [==[${QUORVEX_RUNTIME_DIR}]==] COST ${cost} LIST_FILE [==[${base}_list.cmake]==]
      ENVIRONMENT [==[${environment}]==])
  endif()
  include([==[${base}_list.cmake]==])
else()
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_include.cmake")
endfunction()

# quorvex_batches()
# Compiles the files of every layer library (quorvex_layer) and every test suite (quorvex_test) in
# batches, one translation unit per batch, which spares the compiler reading the same headers and
# generating the same inline code once per file: about a third of the compile time.
# tools/unitygroups.py chooses the batches so that no two files that could change each other's
# meaning share one (names at file scope, macros, third-party headers, namespaces used wholesale),
# and the build chooses anew when any file it read changes, so new files need no care. The batches
# of a library depend only on its own files, so the sanitizer and the optimised trees compile the
# same batches: a file that leans on an include of the file before it fails in both or in neither.
# Call it after every target. QUORVEX_BATCH_SIZE=1 compiles every file on its own;
# QUORVEX_TEST_BATCH_SIZE, when set, sizes the test suites' batches alone.
set(QUORVEX_BATCH_SIZE 8 CACHE STRING "Files compiled together at most (1: each on its own)")
set(QUORVEX_TEST_BATCH_SIZE "" CACHE STRING
    "Test files compiled together at most (empty: QUORVEX_BATCH_SIZE)")
function(quorvex_batches)
  get_property(libraries GLOBAL PROPERTY QUORVEX_BATCHED_LIBRARIES)
  get_property(suites GLOBAL PROPERTY QUORVEX_TEST_SUITES)
  if(QUORVEX_TEST_BATCH_SIZE STREQUAL "")
    set(test_size ${QUORVEX_BATCH_SIZE})
  else()
    set(test_size ${QUORVEX_TEST_BATCH_SIZE})
  endif()
  set(batched)
  set(arguments)
  foreach(target ${libraries} ${suites})
    if(target IN_LIST suites)
      set(size ${test_size})
    else()
      set(size ${QUORVEX_BATCH_SIZE})
    endif()
    get_target_property(sources ${target} SOURCES)
    if(size LESS 2 OR NOT sources)
      continue()
    endif()
    list(JOIN sources "," joined)
    list(APPEND arguments "${target}:${size}=${joined}")
    list(APPEND batched ${target})
  endforeach()
  if(NOT batched)
    return()
  endif()
  set(read ${CMAKE_BINARY_DIR}/batches_read.txt)
  execute_process(
    COMMAND ${PYTHON3} ${PROJECT_SOURCE_DIR}/tools/unitygroups.py --read ${read}
            --include ${PROJECT_SOURCE_DIR} --include ${PROJECT_SOURCE_DIR}/APP/source
            --include ${PROJECT_SOURCE_DIR}/APP --include ${PROJECT_SOURCE_DIR}/tools ${arguments}
    OUTPUT_VARIABLE lines
    RESULT_VARIABLE failed)
  if(failed)
    message(WARNING "The source files could not be grouped; each is compiled on its own.")
    return()
  endif()
  string(REPLACE "\n" ";" lines "${lines}")
  foreach(line ${lines})
    # "<target>_<batch> <file>"
    if(line MATCHES "^(([^ ]+)_[0-9]+) (.+)$")
      set_source_files_properties(${CMAKE_MATCH_3} TARGET_DIRECTORY ${CMAKE_MATCH_2}
                                  PROPERTIES UNITY_GROUP ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set_target_properties(${batched} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # GCC spares a file's own classes the warning that they derive from or hold a type of an anonymous
  # namespace (each TEST_F does), but not those of the files a batch includes.
  foreach(target ${batched})
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endforeach()
  file(STRINGS ${read} inputs)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${inputs} ${PROJECT_SOURCE_DIR}/tools/unitygroups.py)
endfunction()
