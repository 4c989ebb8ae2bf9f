# What a Windows installation holds beside quorzel-gui.exe, quorzel.exe and Oxmire.dll, all in one
# folder (Windows finds a program's DLLs beside it, and Qt its plugins in folders there): the window
# platform and style plugins, and every DLL of Qt and of the compiler's runtime that any of these
# imports, found by following the imports. The system's own DLLs are left out.
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION ${CMAKE_INSTALL_BINDIR}/platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION ${CMAKE_INSTALL_BINDIR}/styles)

# Where the compiler finds its own DLLs (libstdc++, libgcc) and mingw-w64's (libwinpthread).
set(dll_dirs ${QUORZEL_WINDOWS_QT_PREFIX}/bin)
foreach(dll libstdc++-6.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll} OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(dir ${path} DIRECTORY)
  get_filename_component(dir ${dir} REALPATH)
  list(APPEND dll_dirs ${dir})
endforeach()

install(CODE "
  set(QUORZEL_OBJDUMP \"${CMAKE_OBJDUMP}\")
  set(QUORZEL_PE_FILES
    \"$<TARGET_FILE:quorzel-gui>\" \"$<TARGET_FILE:quorzel>\" \"$<TARGET_FILE:Oxmire>\"
    \"$<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>\" \"$<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>\")
  set(QUORZEL_DLL_DIRS \"${dll_dirs}\")
  set(QUORZEL_DLL_DEST \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  include(\"${CMAKE_CURRENT_LIST_DIR}/RuntimeDlls.cmake\")
")
