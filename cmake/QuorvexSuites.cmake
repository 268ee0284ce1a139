# Run by CTest when it reads the test tree (see quorvex_test_suites in QuorvexTargets.cmake): one
# CTest test per GoogleTest suite of a test program, which runs that suite's tests in one process.
# The list is made again whenever the program is newer than it.
#
# A test program starts in about a tenth of a second with the sanitizers, and many of its tests share
# what the first one loads (the archive, the fonts, the drawing context); started once per test, the
# suites spent more than half their time starting.

function(quorvex_suites_impl)
  cmake_parse_arguments(ARG "" "PROGRAM;TARGET;WORKING_DIR;COST;LIST_FILE" "ENVIRONMENT" ${ARGN})
  execute_process(COMMAND "${ARG_PROGRAM}" --gtest_list_tests
    WORKING_DIRECTORY "${ARG_WORKING_DIR}"
    OUTPUT_VARIABLE listing RESULT_VARIABLE result TIMEOUT 60)
  if(NOT result EQUAL 0)
    message(WARNING "${ARG_PROGRAM} --gtest_list_tests failed (${result})")
    file(WRITE "${ARG_LIST_FILE}" "add_test([==[${ARG_TARGET}_NOT_LISTED]==] [==[${ARG_TARGET}_NOT_LISTED]==])\n")
    return()
  endif()

  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites)
  set(suite "")
  foreach(line IN LISTS lines)
    # "Suite." or "Prefix/Suite/0.  # TypeParam = ..." opens a suite; its tests are indented.
    if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
      set(suite "${CMAKE_MATCH_1}")
      list(APPEND suites "${suite}")
      set(count_${suite} 0)
    elseif(suite AND line MATCHES "^  [^ ]")
      math(EXPR count_${suite} "${count_${suite}} + 1")
    endif()
  endforeach()

  set(script "")
  foreach(suite IN LISTS suites)
    # COST is about one test's seconds; CTest starts the costliest first. The label names the program
    # ("ctest -L plinth_display_tests").
    math(EXPR cost "${ARG_COST} * ${count_${suite}}")
    string(APPEND script
      "add_test([==[${suite}]==] [==[${ARG_PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${ARG_WORKING_DIR}]==]"
      " COST ${cost} SKIP_RETURN_CODE 77 LABELS ${ARG_TARGET} ENVIRONMENT [==[${ARG_ENVIRONMENT}]==])\n")
  endforeach()
  file(WRITE "${ARG_LIST_FILE}" "${script}")
endfunction()
