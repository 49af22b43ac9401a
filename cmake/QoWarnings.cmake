# Warning flags for our own code only; JUCE's sources are compiled without them.
add_library(qo_warnings INTERFACE)
target_compile_options(qo_warnings INTERFACE
    -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wno-unused-parameter
    # Tables are typed with designated initialisers, which GCC accepts in C++17 as an extension.
    -Wno-c++20-extensions)
