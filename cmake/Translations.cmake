# lupdate and lrelease, which turn the texts of the sources into translations/ and those into the
# catalogues the program carries, run on the machine that builds. A cross build's Qt (Qt for Windows) has no
# tools of its own, and its packages are looked for in the target's root only: there the host's tools are
# named by path, and the host's LinguistTools package brings only the functions that use them.
set(KESTRUNE_HOST_QT_TOOLS_DIR /usr/lib/qt6/bin CACHE PATH
    "Where the build machine's lupdate and lrelease are, for cross builds (Debian package qt6-l10n-tools)")
if(QT_HOST_PATH_CMAKE_DIR)
    set(kestrune_host_cmake_dir ${QT_HOST_PATH_CMAKE_DIR})
else()
    set(kestrune_host_cmake_dir /usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu/cmake)
endif()
set(KESTRUNE_HOST_QT_CMAKE_DIR ${kestrune_host_cmake_dir} CACHE PATH
    "Where the build machine's Qt CMake packages are, for cross builds (Debian package qt6-tools-dev)")

if(NOT CMAKE_CROSSCOMPILING)
    find_package(Qt6 6.4 REQUIRED COMPONENTS LinguistTools)
else()
    foreach(tool lupdate lrelease)
        find_program(KESTRUNE_HOST_${tool} ${tool} PATHS ${KESTRUNE_HOST_QT_TOOLS_DIR}
            NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
        if(NOT KESTRUNE_HOST_${tool})
            message(FATAL_ERROR "${tool} is not in ${KESTRUNE_HOST_QT_TOOLS_DIR}: install qt6-l10n-tools "
                                "on the build machine, or name its folder in KESTRUNE_HOST_QT_TOOLS_DIR")
        endif()
        if(NOT TARGET Qt6::${tool})
            add_executable(Qt6::${tool} IMPORTED GLOBAL)
            set_target_properties(Qt6::${tool} PROPERTIES IMPORTED_LOCATION ${KESTRUNE_HOST_${tool}})
        endif()
    endforeach()
    # The targets above stand for the package's own, which would point at the target's root.
    set(QT_NO_CREATE_TARGETS ON)
    find_package(Qt6LinguistTools 6.4 REQUIRED CONFIG
        PATHS ${KESTRUNE_HOST_QT_CMAKE_DIR}
        NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    unset(QT_NO_CREATE_TARGETS)
endif()

# The options lupdate is run with, here and in scripts/check-translations: the source texts are Chinese, and
# the .ts file keeps no line numbers, so that moving code does not change it.
set(KESTRUNE_LUPDATE_OPTIONS -source-language zh_CN -locations none -no-obsolete)
