# check_shader.cmake -DVALIDATOR=<glslangValidator> -DSHADER=<file>
# Fails unless the file starts with "#version 300 es" and glslangValidator accepts it.
file(STRINGS ${SHADER} first_line LIMIT_COUNT 1)
if(NOT first_line STREQUAL "#version 300 es")
  message(FATAL_ERROR "${SHADER}: the first line must be '#version 300 es', not '${first_line}'")
endif()
execute_process(COMMAND ${VALIDATOR} ${SHADER} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${SHADER} is not valid GLSL ES 3.00:\n${output}")
endif()
