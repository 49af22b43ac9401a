# ccache speeds up rebuilds when it is installed; the precompiled headers need its sloppiness.
# Objects with debug info (the sanitizer build's line tables) are shared between checkouts too:
# without NOHASHDIR ccache keys them by the build folder.
find_program(QO_CCACHE ccache)
if(QO_CCACHE)
    set(QO_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${QO_CCACHE})
    set(CMAKE_C_COMPILER_LAUNCHER ${QO_LAUNCHER})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${QO_LAUNCHER})
endif()
