# check_test_names.cmake -DCTEST=<ctest> -DBUILD_DIR=<dir>
# Every test name must be the same on every run: no parameter printed as its bytes (a value
# without a printer shows them, addresses and padding included) and no addresses. Value cases
# are named by their index or, better, by a name generator (see cmake/Longshot.cmake).
execute_process(COMMAND ${CTEST} -N --test-dir ${BUILD_DIR} OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ctest -N failed in ${BUILD_DIR}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(bad)
foreach(line IN LISTS lines)
  if(line MATCHES "Test +#[0-9]+: (.*)$")
    set(name "${CMAKE_MATCH_1}")
    if(name MATCHES "byte object" OR name MATCHES "0x[0-9a-fA-F][0-9a-fA-F][0-9a-fA-F][0-9a-fA-F][0-9a-fA-F][0-9a-fA-F]")
      list(APPEND bad "${name}")
    endif()
  endif()
endforeach()
if(bad)
  list(JOIN bad "\n  " report)
  message(FATAL_ERROR "test names that change between runs:\n  ${report}")
endif()
