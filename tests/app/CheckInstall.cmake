# Installs the build into a fresh prefix and checks what a desktop needs: the program with its
# library, the command line beside it, and on a Linux desktop the menu entry, the icon, and the file
# type that makes a piece open the program. Both installed programs run and tell the project's
# version. A Windows build installs into one folder, its programs (SUFFIX .exe) with the library,
# Qt and the compiler's runtime beside them, and they run under EMULATOR; there the window's
# version goes to a box, so only its start is checked.
#   cmake -DBUILD=<build folder> -DOUT=<scratch folder> -DVERSION=<project version>
#         [-DSUFFIX=.exe -DEMULATOR=wine] -P CheckInstall.cmake
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${OUT}/prefix
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "install failed: ${result}")
endif()
set(prefix ${OUT}/prefix)
if(SUFFIX STREQUAL ".exe")
  set(windows TRUE)
  set(bin ${prefix})
  set(library_glob ${bin}/Oxmire.dll)
  set(files quorzel-gui.exe quorzel.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll)
else()
  set(windows FALSE)
  set(bin ${prefix}/bin)
  set(library_glob ${prefix}/lib*/libOxmire*)
  set(files bin/quorzel-gui bin/quorzel share/applications/quorzel-gui.desktop
      share/mime/packages/quorzel-piece.xml share/icons/hicolor/64x64/apps/quorzel-gui.png)
endif()
foreach(f ${files})
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
file(GLOB library ${library_glob})
if(NOT library)
  message(FATAL_ERROR "the support library is not installed")
endif()

# The installed programs start from the prefix (the window finds its library there) and say which
# version they are; on Windows their lines end in CR LF.
# A Windows installation must hold every DLL and plugin it loads: nothing comes through WINEPATH,
# and the window starts on the installation's own platform plugin, not the tests' offscreen one.
set(environment)
if(windows)
  set(environment ${CMAKE_COMMAND} -E env --unset=WINEPATH --unset=WINEQT_QPA_PLATFORM)
endif()
function(run_installed name)
  execute_process(COMMAND ${environment} ${EMULATOR} ${bin}/${name}${SUFFIX} ${ARGN}
    RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE err)
  string(REPLACE "\r\n" "\n" said "${said}")
  set(result ${result} PARENT_SCOPE)
  set(said "${said}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()
run_installed(quorzel --version)
if(NOT result EQUAL 0 OR NOT said STREQUAL "quorzel ${VERSION}\n")
  message(FATAL_ERROR "quorzel --version: status ${result}, said '${said}' ${err}")
endif()
run_installed(quorzel --help)
if(NOT result EQUAL 0 OR NOT said MATCHES "quorzel split" OR NOT said MATCHES "quorzel merge")
  message(FATAL_ERROR "quorzel --help: status ${result}, said '${said}'")
endif()
set(ENV{QT_QPA_PLATFORM} offscreen)
run_installed(quorzel-gui --version)
if(windows)
  # A windowed Windows program shows its version in a box, not on a pipe; when it cannot load
  # Oxmire.dll or Qt it ends with a status other than 0.
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "quorzel-gui --version: status ${result} ${err}")
  endif()
  return()
endif()
if(NOT result EQUAL 0 OR NOT said STREQUAL "Quorzel File Splitter ${VERSION}\n")
  message(FATAL_ERROR "quorzel-gui --version: status ${result}, said '${said}' ${err}")
endif()

file(READ ${prefix}/share/applications/quorzel-gui.desktop entry)
foreach(line "Exec=quorzel-gui %f" "MimeType=application/x-quorzel-piece;" "Icon=quorzel-gui")
  string(FIND "${entry}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the menu entry lacks ${line}")
  endif()
endforeach()

# Where the desktop's own tools are there, ask them what a piece is.
find_program(update_mime update-mime-database)
find_program(gio gio)
if(update_mime AND gio)
  execute_process(COMMAND ${update_mime} ${prefix}/share/mime OUTPUT_QUIET ERROR_QUIET)
  string(RANDOM LENGTH 64 content)
  foreach(name film.avi.QuorzelSp0 film.avi.QuorzelSp57 film.avi.QuorzelSp998 film.avi.QuorzelSp05 film.avi.txt)
    file(WRITE ${OUT}/${name} "${content}")
    execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${prefix}/share XDG_DATA_DIRS=/usr/share
                            ${gio} info -a standard::content-type ${OUT}/${name}
                    OUTPUT_VARIABLE info ERROR_QUIET)
    string(FIND "${info}" "application/x-quorzel-piece" at)
    if(name MATCHES "QuorzelSp([1-9][0-9]*|0)$" AND at EQUAL -1)
      message(FATAL_ERROR "${name} is not a piece to the desktop: ${info}")
    elseif(NOT name MATCHES "QuorzelSp([1-9][0-9]*|0)$" AND NOT at EQUAL -1)
      message(FATAL_ERROR "${name} is taken for a piece")
    endif()
  endforeach()
endif()
