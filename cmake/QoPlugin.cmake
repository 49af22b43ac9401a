# The plug-in target holds JUCE itself and the processor/editor glue; our own code lives in two
# static libraries that the plug-in and the tests link alike.

set(QO_LV2URI "https://kelvorn.example/plugins/qo-vorbel4")

# JUCE feature switches the plug-in and the host tools (tools/host) share.
set(QO_JUCE_FEATURE_SWITCHES
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_USE_OGGVORBIS=0
    JUCE_USE_FLAC=0
    JUCE_USE_MP3AUDIOFORMAT=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_MODAL_LOOPS_PERMITTED=1)

juce_add_plugin(QOVorbel4
    PRODUCT_NAME "QO-Vorbel4"
    COMPANY_NAME "Kelvorn"
    COMPANY_WEBSITE "https://kelvorn.example"
    VERSION ${PROJECT_VERSION}
    PLUGIN_MANUFACTURER_CODE Kelv
    PLUGIN_CODE QoV4
    DESCRIPTION "Multi-mode filter with FX and modulation racks"
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT FALSE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    VST3_CATEGORIES Fx Filter
    LV2URI "${QO_LV2URI}"
    FORMATS VST3 LV2 Standalone
    COPY_PLUGIN_AFTER_BUILD FALSE)

include(${CMAKE_CURRENT_LIST_DIR}/QoJucePatches.cmake)

target_compile_definitions(QOVorbel4 PUBLIC
    ${QO_JUCE_FEATURE_SWITCHES}
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_REPORT_APP_USAGE=0
    # Debian's JUCE only honours the LV2URI argument when this is defined as well.
    JucePlugin_LV2URI="${QO_LV2URI}"
    QO_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
    QO_VERSION_MINOR=${PROJECT_VERSION_MINOR}
    QO_VERSION_PATCH=${PROJECT_VERSION_PATCH})

target_link_libraries(QOVorbel4
    PRIVATE
        juce::juce_audio_utils
        juce::juce_dsp
    PUBLIC
        juce::juce_recommended_config_flags
        juce::juce_recommended_warning_flags)

# Our own code compiles against exactly the JUCE configuration of the plug-in.
function(qo_use_juce target)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
    target_include_directories(${target} SYSTEM PRIVATE $<TARGET_PROPERTY:QOVorbel4,INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE
        $<TARGET_PROPERTY:QOVorbel4,COMPILE_DEFINITIONS>)
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src/QoJuce.h)
    set_target_properties(${target} PROPERTIES
        POSITION_INDEPENDENT_CODE TRUE
        VISIBILITY_INLINES_HIDDEN TRUE
        C_VISIBILITY_PRESET hidden
        CXX_VISIBILITY_PRESET hidden
        UNITY_BUILD ${QO_UNITY_BUILD})
endfunction()

file(GLOB_RECURSE QO_CORE_SOURCES CONFIGURE_DEPENDS
    src/processor/*.cpp src/params/*.cpp src/model/*.cpp src/dsp/*.cpp src/engine/*.cpp)
add_library(qo_core STATIC ${QO_CORE_SOURCES})
qo_use_juce(qo_core)
target_include_directories(qo_core INTERFACE ${PROJECT_SOURCE_DIR}/src)
# JUCE's own objects live in the plug-in's shared-code library; the cycle lets static linking
# resolve them in either order.
target_link_libraries(qo_core PRIVATE qo_warnings QOVorbel4)

# The six typefaces the editor draws with, carried in the binary (licences beside them).
juce_add_binary_data(qo_fonts HEADER_NAME QoFontData.h NAMESPACE QoFontData SOURCES
    ${PROJECT_SOURCE_DIR}/src/resources/fonts/Ubuntu-Light.ttf
    ${PROJECT_SOURCE_DIR}/src/resources/fonts/Ubuntu-Regular.ttf
    ${PROJECT_SOURCE_DIR}/src/resources/fonts/Ubuntu-Medium.ttf
    ${PROJECT_SOURCE_DIR}/src/resources/fonts/Ubuntu-Bold.ttf
    ${PROJECT_SOURCE_DIR}/src/resources/fonts/Barlow-Bold.ttf
    ${PROJECT_SOURCE_DIR}/src/resources/fonts/KaushanScript-Regular.ttf)
set_target_properties(qo_fonts PROPERTIES POSITION_INDEPENDENT_CODE TRUE CXX_VISIBILITY_PRESET hidden)

file(GLOB_RECURSE QO_GUI_SOURCES CONFIGURE_DEPENDS src/gui/*.cpp)
add_library(qo_gui STATIC ${QO_GUI_SOURCES})
qo_use_juce(qo_gui)
target_link_libraries(qo_gui PUBLIC qo_core PRIVATE qo_warnings qo_fonts)

file(GLOB QO_PLUGIN_GLUE CONFIGURE_DEPENDS src/plugin/*.cpp)
target_sources(QOVorbel4 PRIVATE ${QO_PLUGIN_GLUE})
target_include_directories(QOVorbel4 PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(QOVorbel4 PRIVATE qo_gui qo_core qo_warnings)

set(QO_VST3_BUNDLE "${CMAKE_BINARY_DIR}/QOVorbel4_artefacts/$<CONFIG>/VST3/QO-Vorbel4.vst3")
set(QO_LV2_BUNDLE "${CMAKE_BINARY_DIR}/QOVorbel4_artefacts/$<CONFIG>/LV2/QO-Vorbel4.lv2")
