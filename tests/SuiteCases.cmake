# Run after a test program is built: lists its tests and writes one CTest case
# for each test suite (the suite's tests run together, in one process, in
# their own order), each writing its report to XML_DIR.
# Arguments: TEST_EXECUTABLE, TEST_NAME, CTEST_FILE, XML_DIR, TEST_ENV.
execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} could not list its tests (${result})")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(script "")
foreach(line IN LISTS lines)
  # A suite's line starts at the margin and ends in a dot, before any comment.
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    string(REPLACE "/" "_" file "${suite}")
    string(APPEND script
      "add_test([==[${TEST_NAME}/${suite}]==] \"${TEST_EXECUTABLE}\" [==[--gtest_filter=${suite}.*]==] "
      "[==[--gtest_output=xml:${XML_DIR}/${TEST_NAME}.${file}.xml]==])\n"
      "set_tests_properties([==[${TEST_NAME}/${suite}]==] PROPERTIES ENVIRONMENT [==[${TEST_ENV}]==])\n")
  endif()
endforeach()
file(WRITE "${CTEST_FILE}" "${script}")
