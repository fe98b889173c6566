# One place for the standard, the warnings and the Qt defines that every target shares.
add_library(kestrune_options INTERFACE)
target_compile_features(kestrune_options INTERFACE cxx_std_20)
target_compile_options(kestrune_options INTERFACE -Wall -Wextra -Wpedantic)
target_compile_definitions(kestrune_options INTERFACE
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_NO_URL_CAST_FROM_STRING
    QT_NO_FOREACH
    QT_NO_KEYWORDS
    # Bytes become a QString only the way the code says, and a concatenation of strings is built once, in
    # one allocation (CONTRIBUTING.md says what either asks of the code).
    QT_NO_CAST_FROM_ASCII
    QT_USE_QSTRINGBUILDER
    KESTRUNE_VERSION="${PROJECT_VERSION}")

# A build for the sanitizers: memory errors, leaks and undefined behaviour stop the program at the first one.
option(KESTRUNE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(KESTRUNE_SANITIZE)
    target_compile_options(kestrune_options INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(kestrune_options INTERFACE -fsanitize=address,undefined)
endif()
