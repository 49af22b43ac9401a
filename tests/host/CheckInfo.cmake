# Runs "qo_host info" on a bundle and checks the name, buses and parameter report.
execute_process(COMMAND ${HOST} info ${BUNDLE} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
message("${out}")
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "qo_host info failed (${rc}): ${err}")
endif()
foreach(expected
        "name: QO-Vorbel4\n"
        "accepts midi: no\n"
        "bus: in  Input 2ch"
        "bus: in  Sidechain 1ch"
        "bus: out Output 2ch")
    string(FIND "${out}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "expected '${expected}' in the report")
    endif()
endforeach()
if(DEFINED PARAMS)
    string(FIND "${out}" "parameters: ${PARAMS}\n" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "expected ${PARAMS} parameters")
    endif()
endif()
