# Warning flags for our own code only; JUCE's sources are compiled without them.
add_library(qo_warnings INTERFACE)
target_compile_options(qo_warnings INTERFACE
    -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wno-unused-parameter)
