# Reads the resources of the built quorzel-gui.exe back (windres turns them into a resource script)
# and checks what Windows takes from them: the icon Qt gives the windows and Explorer shows, the
# per-monitor DPI awareness in the manifest, the version Explorer's properties show, and that the
# program is a window program (no console window opens beside it).
#   cmake -DPROGRAM=quorzel-gui.exe -DWINDRES=... -DOBJDUMP=... -DVERSION=1.3.3.0 -P CheckResources.cmake
execute_process(COMMAND ${WINDRES} -i ${PROGRAM} -O rc RESULT_VARIABLE result OUTPUT_VARIABLE rc ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "windres cannot read the resources of ${PROGRAM}: ${err}")
endif()
# The manifest appears as a quoted string with doubled quotes.
string(REPLACE "\"\"" "\"" rc "${rc}")

string(REPLACE "." ", " commas "${VERSION}")
string(REGEX MATCH "^([0-9]+), ([0-9]+), ([0-9]+)$" three "${commas}")
if(three)
  string(APPEND commas ", 0")
endif()
foreach(expected
    "Type: group icon\n\n   Name: \"IDI_ICON1\""
    "FILEVERSION ${commas}\n"
    "PRODUCTVERSION ${commas}\n"
    "VALUE \"ProductName\", \"Quorzel File Splitter\""
    "VALUE \"ProductVersion\", \"${VERSION}"
    "VALUE \"OriginalFilename\", \"quorzel-gui.exe\""
    "<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2"
    "<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true/pm</dpiAware>")
  string(FIND "${rc}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "quorzel-gui.exe lacks: ${expected}")
  endif()
endforeach()

# The manifest is the one the loader reads: resource type 24, name 1.
string(REGEX MATCH "Type: 24[^\n]*\n\n   Name: 1\\." manifest "${rc}")
if(NOT manifest)
  message(FATAL_ERROR "quorzel-gui.exe has no manifest the loader reads (type 24, name 1)")
endif()

execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE headers RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT headers MATCHES "Subsystem[ \t]+00000002[ \t]+\\(Windows GUI\\)")
  message(FATAL_ERROR "quorzel-gui.exe is not a window program")
endif()
