# Installs the DLLs of Qt and of the compiler's runtime that the given programs and libraries import,
# directly or through each other, beside them. Run by `cmake --install` with:
#   QUORZEL_OBJDUMP   the cross objdump, which lists a PE file's imports
#   QUORZEL_PE_FILES  the programs, libraries and plugins to start from
#   QUORZEL_DLL_DIRS  where those DLLs are found
#   QUORZEL_DLL_DEST  the folder they are installed into
# Windows names DLLs in any letter case, so they are matched without regard to it (CMake's own
# file(GET_RUNTIME_DEPENDENCIES) lower-cases the names and then cannot find them on Linux).
set(available)
foreach(dir IN LISTS QUORZEL_DLL_DIRS)
  file(GLOB dlls "${dir}/*.dll")
  foreach(dll IN LISTS dlls)
    get_filename_component(name "${dll}" NAME)
    string(TOLOWER "${name}" key)
    if(NOT DEFINED path_of_${key})
      set(path_of_${key} "${dll}")
    endif()
  endforeach()
endforeach()

set(queue ${QUORZEL_PE_FILES})
set(found)
while(queue)
  list(POP_FRONT queue file)
  execute_process(COMMAND ${QUORZEL_OBJDUMP} -p "${file}" OUTPUT_VARIABLE headers RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot read the imports of ${file}")
  endif()
  string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
  foreach(import IN LISTS imports)
    string(REGEX REPLACE "^DLL Name: " "" name "${import}")
    string(TOLOWER "${name}" key)
    # Only Qt's and the runtime's: the system's DLLs are Windows' own.
    list(FIND found "${key}" seen)
    if(NOT key MATCHES "^(qt6|lib)" OR NOT seen EQUAL -1)
      continue()
    endif()
    if(NOT DEFINED path_of_${key})
      message(FATAL_ERROR "${file} needs ${name}, which is in none of: ${QUORZEL_DLL_DIRS}")
    endif()
    list(APPEND found ${key})
    list(APPEND queue "${path_of_${key}}")
    file(INSTALL "${path_of_${key}}" DESTINATION "${QUORZEL_DLL_DEST}")
  endforeach()
endwhile()
