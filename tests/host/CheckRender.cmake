# Renders the tool's demo sound through a bundle, then a WAV file with a state saved and restored.
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${HOST} demo ${BUNDLE} --out-dir ${WORK} --settle 400 RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "demo render failed (${rc}): ${err}")
endif()
execute_process(COMMAND ${HOST} render ${BUNDLE} --in ${WORK}/demo-input.wav --out ${WORK}/again.wav
                        --rate 44100 --block 96 --state-out ${WORK}/state.bin
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "render failed (${rc}): ${err}")
endif()
execute_process(COMMAND ${HOST} render ${BUNDLE} --in ${WORK}/demo-input.wav --out ${WORK}/restored.wav
                        --state-in ${WORK}/state.bin
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "render with a restored state failed (${rc}): ${err}")
endif()
file(SIZE ${WORK}/demo-output.wav size)
if(size LESS 100000)
    message(FATAL_ERROR "demo output is too small (${size} bytes)")
endif()
