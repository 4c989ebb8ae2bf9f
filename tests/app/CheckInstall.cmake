# Installs the build into a fresh prefix and checks what a desktop needs: the program with its
# library, the command line beside it, the menu entry, the icon, and the file type that makes a
# piece open the program. Both installed programs run and tell the project's version.
#   cmake -DBUILD=<build folder> -DOUT=<scratch folder> -DVERSION=<project version> -P CheckInstall.cmake
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${OUT}/prefix
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "install failed: ${result}")
endif()
set(prefix ${OUT}/prefix)
foreach(f bin/quorzel-gui bin/quorzel share/applications/quorzel-gui.desktop share/mime/packages/quorzel-piece.xml
          share/icons/hicolor/64x64/apps/quorzel-gui.png)
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
file(GLOB library ${prefix}/lib*/libOxmire*)
if(NOT library)
  message(FATAL_ERROR "the support library is not installed")
endif()

# The installed programs start from the prefix (the window finds its library there) and say which
# version they are.
execute_process(COMMAND ${prefix}/bin/quorzel --version RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE err)
if(NOT result EQUAL 0 OR NOT said STREQUAL "quorzel ${VERSION}\n")
  message(FATAL_ERROR "quorzel --version: status ${result}, said '${said}' ${err}")
endif()
execute_process(COMMAND ${prefix}/bin/quorzel --help RESULT_VARIABLE result OUTPUT_VARIABLE said)
if(NOT result EQUAL 0 OR NOT said MATCHES "quorzel split" OR NOT said MATCHES "quorzel merge")
  message(FATAL_ERROR "quorzel --help: status ${result}, said '${said}'")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${prefix}/bin/quorzel-gui --version
  RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE err)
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
