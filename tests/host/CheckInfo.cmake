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

# Every one of our parameters as the profile describes it: whole lines for VST3, the ID, name and
# default for LV2 (see ParamTable.cpp).
if(DEFINED PARAM_TABLE)
    execute_process(COMMAND ${PARAM_TABLE} ${FORMAT} ${LV2URI}
        OUTPUT_VARIABLE table RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "qo_param_table failed (${rc})")
    endif()
    string(REGEX REPLACE "\n$" "" table "${table}")
    string(REPLACE "\n" ";" rows "${table}")
    list(LENGTH rows count)
    if(NOT count EQUAL 130)
        message(FATAL_ERROR "expected 130 rows from the profile, got ${count}")
    endif()
    set(missing 0)
    foreach(row IN LISTS rows)
        if(FORMAT STREQUAL "vst3")
            set(row "\n${row}\n")
        endif()
        string(FIND "${out}" "${row}" at)
        if(at EQUAL -1)
            message(SEND_ERROR "not reported by the host: '${row}'")
            math(EXPR missing "${missing} + 1")
        endif()
    endforeach()
    if(missing GREATER 0)
        message(FATAL_ERROR "${missing} parameters differ from the profile")
    endif()
endif()
