# check_test_names.cmake -DCTEST=<ctest> -DBUILD_DIR=<dir>
# Every test name must be stable and say what it tests: no printed parameter values (a value
# without a printer shows its bytes, addresses included, which change on every run) and no
# bare case numbers (give the cases a name generator).
execute_process(COMMAND ${CTEST} -N --test-dir ${BUILD_DIR} OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ctest -N failed in ${BUILD_DIR}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(bad)
foreach(line IN LISTS lines)
  if(line MATCHES "Test +#[0-9]+: (.*)$")
    set(name "${CMAKE_MATCH_1}")
    if(name MATCHES "#|GetParam|TypeParam|byte object" OR name MATCHES "/[0-9]+$")
      list(APPEND bad "${name}")
    endif()
  endif()
endforeach()
if(bad)
  list(JOIN bad "\n  " report)
  message(FATAL_ERROR "test names that change between runs or say nothing:\n  ${report}")
endif()
