# The demo through a bundle: the files it names exist, and the figures it prints show an output
# that moves. Over its quarter-second windows, the ratio of the output's highest spectral centroid
# to its lowest must be at least twice the input's ratio.
execute_process(COMMAND ${HOST} demo ${BUNDLE} --out-dir ${WORK}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result)
message("${out}${err}")
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the demo failed (${result})")
endif()

foreach(file input output spectrogram)
    string(REGEX MATCH "\n  ${file}: +([^\n]+)" line "${out}")
    if(NOT line OR NOT EXISTS "${CMAKE_MATCH_1}")
        message(FATAL_ERROR "no ${file} file named, or it does not exist")
    endif()
endforeach()

foreach(signal input output)
    string(REGEX MATCH "\n${signal} +-?[0-9.]+ dBFS; spectral centroid from ([0-9]+) to ([0-9]+) Hz" line "${out}")
    if(NOT line OR CMAKE_MATCH_1 EQUAL 0)
        message(FATAL_ERROR "no centroid figures for the ${signal}")
    endif()
    set(${signal}_low ${CMAKE_MATCH_1})
    set(${signal}_high ${CMAKE_MATCH_2})
endforeach()

# output_high / output_low >= 2 * input_high / input_low, in whole numbers.
math(EXPR left "${output_high} * ${input_low}")
math(EXPR right "2 * ${input_high} * ${output_low}")
if(left LESS right)
    message(FATAL_ERROR "the output's centroid moves too little: ${output_low} to ${output_high} Hz against the input's ${input_low} to ${input_high} Hz")
endif()
