; The Windows installer of Quorzel File Splitter, built by scripts/build-windows.sh from the folder that
; `cmake --install` filled:
;   makensis -DVERSION=1.3.3.0 -DSTAGE=<staged folder> -DFILES=<list.nsh> -DICON=<program.ico> \
;     -DOUTFILE=<setup.exe> quorzel.nsi
; FILES holds one `Delete` line per staged file and one `RMDir` line per staged folder, deepest first, so
; that the uninstaller removes exactly what was installed and leaves anything the user put beside it.
; Installs for all users: the program under Program Files, a Start-menu entry, and the file type
; that opens a piece (name.QuorzelSp0 to name.QuorzelSp998) on the merge page.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "MUI2.nsh"
!include "LogicLib.nsh"

!define PRODUCT "Quorzel File Splitter"
!define PROGRAM "quorzel-gui.exe"
!define PROGID "Quorzel.Piece"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\QuorzelFileSplitter"
!define LAST_PIECE 998

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
VIProductVersion "${VERSION}"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
  SetShellVarContext all
  SetRegView 64
FunctionEnd

Function un.onInit
  SetShellVarContext all
  SetRegView 64
FunctionEnd

Section "Install"
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  SetOutPath "$INSTDIR"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\${PROGRAM}" "" "$INSTDIR\${PROGRAM}" 0

  ; A piece opens its set on the merge page: the program takes it as its one argument.
  WriteRegStr HKLM "Software\Classes\${PROGID}" "" "${PRODUCT} piece"
  WriteRegStr HKLM "Software\Classes\${PROGID}\DefaultIcon" "" '"$INSTDIR\${PROGRAM}",0'
  WriteRegStr HKLM "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\${PROGRAM}" "%1"'
  StrCpy $0 0
  ${Do}
    WriteRegStr HKLM "Software\Classes\.QuorzelSp$0" "" "${PROGID}"
    IntOp $0 $0 + 1
  ${LoopUntil} $0 > ${LAST_PIECE}
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\${PROGRAM}",0'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  !include "${FILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"

  ; An extension another program has taken over since keeps its new owner.
  StrCpy $0 0
  ${Do}
    ReadRegStr $1 HKLM "Software\Classes\.QuorzelSp$0" ""
    ${If} $1 == "${PROGID}"
      DeleteRegValue HKLM "Software\Classes\.QuorzelSp$0" ""
      DeleteRegKey /ifempty HKLM "Software\Classes\.QuorzelSp$0"
    ${EndIf}
    IntOp $0 $0 + 1
  ${LoopUntil} $0 > ${LAST_PIECE}
  DeleteRegKey HKLM "Software\Classes\${PROGID}"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
