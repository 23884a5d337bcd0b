# Runs "zorvo-gfx-probe render clear OUT --es2" and fails unless it exits 0
# and leaves a PNG file at OUT. -DPROBE=<tool> -DOUT=<png path>
file(REMOVE "${OUT}")
execute_process(COMMAND "${PROBE}" render clear "${OUT}" --es2 RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "zorvo-gfx-probe render exited with ${status}")
endif()
if(NOT EXISTS "${OUT}")
  message(FATAL_ERROR "zorvo-gfx-probe render left no ${OUT}")
endif()
file(READ "${OUT}" signature LIMIT 8 HEX)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "${OUT} is not a PNG file (starts ${signature})")
endif()
