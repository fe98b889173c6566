# The portable folder: `cmake --install` puts Kestrune.exe with the Qt and MinGW DLLs it loads and the Qt
# plugins it needs into one folder, which runs wherever it is copied (a stick's root) and keeps its state
# beside itself. scripts/windows/package zips it and makes the installer from it.
set(KESTRUNE_QT_DLLS Core Gui Widgets Sql)
set(KESTRUNE_QT_PLUGINS platforms/qwindows styles/qwindowsvistastyle sqldrivers/qsqlite imageformats/qico)
set(KESTRUNE_MINGW_DLLS libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)

foreach(module ${KESTRUNE_QT_DLLS})
    install(FILES ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}/Qt6${module}.dll DESTINATION .)
endforeach()
foreach(plugin ${KESTRUNE_QT_PLUGINS})
    get_filename_component(folder ${plugin} DIRECTORY)
    install(FILES ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}/${plugin}.dll DESTINATION ${folder})
endforeach()
# The compiler's own runtime, where the compiler keeps it.
foreach(dll ${KESTRUNE_MINGW_DLLS})
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
        OUTPUT_VARIABLE dll_path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${dll_path}" OR NOT EXISTS "${dll_path}")
        message(FATAL_ERROR "The compiler does not know where ${dll} is (it said: ${dll_path})")
    endif()
    install(FILES ${dll_path} DESTINATION .)
endforeach()
