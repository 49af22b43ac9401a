# A few lines of JUCE's plug-in client are compiled from patched copies of the installed module
# files; everything else keeps using the system JUCE. At configure time each patched file is
# copied from the installed modules into the build tree and its patches (patches/juce) are applied
# in order, each first checked to apply cleanly: an installed JUCE they no longer fit stops the
# configuration with an error, so no build ever runs the wrapper unpatched.
#
# The copies live under the same module paths as the originals, in a folder that the VST3 and LV2
# targets search before the system modules, so the wrappers' own #include <...> lines reach them.
# Included after juce_add_plugin, whose format targets it adjusts.

find_program(QO_PATCH_PROGRAM patch REQUIRED)

set(QO_JUCE_PATCHED_DIR "${CMAKE_BINARY_DIR}/juce-patched")

get_target_property(qo_juce_modules juce::juce_audio_plugin_client INTERFACE_JUCE_MODULE_PATH)

# Copies <module file> (a path below the modules folder) and applies the patches, in order.
function(qo_patch_juce_file module_file)
    set(original "${qo_juce_modules}/${module_file}")
    set(copy "${QO_JUCE_PATCHED_DIR}/${module_file}")
    if(NOT EXISTS "${original}")
        message(FATAL_ERROR "JUCE patch: the installed JUCE has no ${module_file}")
    endif()

    get_filename_component(copy_dir "${copy}" DIRECTORY)
    file(MAKE_DIRECTORY "${copy_dir}")
    file(COPY_FILE "${original}" "${copy}")
    set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${original}")

    foreach(patch_name IN LISTS ARGN)
        set(patch_file "${PROJECT_SOURCE_DIR}/patches/juce/${patch_name}")
        set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${patch_file}")
        foreach(step --dry-run "")
            execute_process(
                COMMAND "${QO_PATCH_PROGRAM}" -p1 --batch --forward --fuzz=0 --no-backup-if-mismatch
                        ${step} -i "${patch_file}"
                WORKING_DIRECTORY "${QO_JUCE_PATCHED_DIR}"
                RESULT_VARIABLE result
                OUTPUT_VARIABLE output
                ERROR_VARIABLE output)
            if(NOT result EQUAL 0)
                message(FATAL_ERROR "JUCE patch ${patch_name} does not apply to the installed "
                                    "${original}: the installed JUCE changed, so the patch must be "
                                    "redone for it.\n${output}")
            endif()
        endforeach()
    endforeach()
endfunction()

# VST3: the channel map is read by reference, so the wrapper allocates nothing per block.
qo_patch_juce_file(juce_audio_processors/format_types/juce_VST3Common.h
    vst3-channel-map-by-reference.patch)

# LV2: scale points carry plain values; the one program gets a label.
qo_patch_juce_file(juce_audio_plugin_client/LV2/juce_LV2_Client.cpp
    lv2-scale-point-plain-values.patch
    lv2-preset-label.patch)

# The LV2 client reaches its implementation file by a path relative to the wrapper's own source,
# so the LV2 wrapper target compiles an unchanged copy of that source placed beside the patched
# file.
qo_patch_juce_file(juce_audio_plugin_client/juce_audio_plugin_client_LV2.cpp)
get_target_property(qo_lv2_sources juce_audio_plugin_client_LV2 INTERFACE_SOURCES)
list(TRANSFORM qo_lv2_sources REPLACE "^${qo_juce_modules}/" "${QO_JUCE_PATCHED_DIR}/"
     REGEX "/juce_audio_plugin_client_LV2\\.cpp$")
set_target_properties(juce_audio_plugin_client_LV2 PROPERTIES INTERFACE_SOURCES "${qo_lv2_sources}")

# Both format targets search the patched copies before the system modules.
foreach(format VST3 LV2)
    target_include_directories(QOVorbel4_${format} BEFORE PRIVATE "${QO_JUCE_PATCHED_DIR}")
endforeach()
