# Runs a command and checks how it failed, for tests of "this must fail, and say why":
# a bare non-zero exit would also pass when the command fails for an unrelated reason.
#
#   cmake [-DEXIT_CODE=<n>] [-DEXPECT_FILE=<file>] [-DFORBID=<text>] [-DUNSET=<VAR>]
#         [-DPATH_PREFIX=<dir>] -P expect_output.cmake <command> [args...]
#
# EXIT_CODE: the exit status wanted (default: any non-zero status).
# EXPECT_FILE: one text per line (blank lines and lines starting with # ignored), each of which
#   must appear in the command's output (stdout and stderr together), as plain text.
# FORBID: a text that must not appear. UNSET: an environment variable removed for the command.
# PATH_PREFIX: a folder put first on PATH, to stand in for a program.
set(command)
set(collect OFF)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(collect)
    list(APPEND command "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} MATCHES "expect_output\\.cmake$")
    set(collect ON)
  endif()
endforeach()
if(NOT command)
  message(FATAL_ERROR "expect_output: no command given")
endif()

if(UNSET)
  unset(ENV{${UNSET}})
endif()
if(PATH_PREFIX)
  set(ENV{PATH} "${PATH_PREFIX}:$ENV{PATH}")
endif()
execute_process(COMMAND ${command} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)

set(problems)
if(DEFINED EXIT_CODE)
  if(NOT status STREQUAL "${EXIT_CODE}")
    list(APPEND problems "exit status ${status}, wanted ${EXIT_CODE}")
  endif()
elseif(status STREQUAL "0")
  list(APPEND problems "the command succeeded, but it must fail")
endif()
if(EXPECT_FILE)
  file(STRINGS ${EXPECT_FILE} wanted)
  foreach(text IN LISTS wanted)
    if(text STREQUAL "" OR text MATCHES "^#")
      continue()
    endif()
    string(FIND "${out}" "${text}" at)
    if(at EQUAL -1)
      list(APPEND problems "missing from the output: ${text}")
    endif()
  endforeach()
endif()
if(FORBID)
  string(FIND "${out}" "${FORBID}" at)
  if(NOT at EQUAL -1)
    list(APPEND problems "the output must not contain: ${FORBID}")
  endif()
endif()

if(problems)
  list(JOIN problems "\n  " report)
  message(FATAL_ERROR "${command}:\n  ${report}\n--- output ---\n${out}")
endif()
