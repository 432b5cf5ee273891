; Tarvik's per-user Windows installer. It installs the ZIP's files into
; %LOCALAPPDATA%\Programs\Tarvik without administrator rights, adds a Start-menu entry, offers
; Tarvik under "Open with" for .mis files without taking the default program, and appears in
; Apps & features. Installed over an older Tarvik, it removes that one with its own uninstaller
; first; the player's settings stay.
;
; Made by cmake/make_windows_installer.cmake, which defines
;   TARVIK_VERSION         the version, 8.1
;   TARVIK_VERSION_QUAD    the same in four parts, 8.1.0.0, for the version block
;   TARVIK_FILE_LIST       a file of two macros, TarvikInstallFiles and TarvikRemoveFiles,
;                          that install and remove every file of the release, and of
;                          TARVIK_INSTALLED_KB
;   TARVIK_ICON            tarvik.ico
;   TARVIK_WELCOME_BITMAP  the picture beside the first and last pages
;   TARVIK_OUTFILE         the installer to write
Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma
; No build times inside the installer: the same sources give the same bytes.
SetDateSave off

!include LogicLib.nsh
!include MUI2.nsh
!include "${TARVIK_FILE_LIST}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarvik"
!define CLASSES "Software\Classes"
; Tarvik's own kind of file, offered under "Open with" beside whatever opens .mis files now.
!define PROGID "Tarvik.MissionFile"
!define OPEN_COMMAND '"$INSTDIR\tarvik.exe" "%1"'
!define PUBLISHER "The Tarvik developers"

Name "Tarvik ${TARVIK_VERSION}"
Caption "Tarvik ${TARVIK_VERSION} Setup"
UninstallCaption "Tarvik ${TARVIK_VERSION} Uninstall"
OutFile "${TARVIK_OUTFILE}"
; Windows' own place for one user's programs, which that user may write.
InstallDir "$LOCALAPPDATA\Programs\Tarvik"
BrandingText "Tarvik ${TARVIK_VERSION}"
ShowInstDetails show
ShowUninstDetails show
; Nothing is chosen that takes room: the uninstaller's list has no sizes.
SpaceTexts none

VIProductVersion "${TARVIK_VERSION_QUAD}"
VIFileVersion "${TARVIK_VERSION_QUAD}"
VIAddVersionKey "ProductName" "Tarvik"
VIAddVersionKey "ProductVersion" "${TARVIK_VERSION}"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "FileDescription" "Tarvik ${TARVIK_VERSION} Setup"
VIAddVersionKey "FileVersion" "${TARVIK_VERSION}"
VIAddVersionKey "LegalCopyright" "Copyright (c) 2027 The Tarvik developers. MIT licence."

!define MUI_ICON "${TARVIK_ICON}"
!define MUI_UNICON "${TARVIK_ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${TARVIK_WELCOME_BITMAP}"
!define MUI_ABORTWARNING

!define MUI_WELCOMEPAGE_TITLE "Tarvik ${TARVIK_VERSION}"
!define MUI_WELCOMEPAGE_TEXT "Tarvik massages the campaign mission files of a First World War \
air-combat flight simulator between two missions.$\r$\n$\r$\n\
This installs the window, tarvik.exe, and the command line, tarvik-cli.exe, for you alone, in \
$INSTDIR. It needs no administrator rights. Tarvik appears in the Start menu, and under \
$\"Open with$\" when you right-click a campaign's .mis file.$\r$\n$\r$\n\
Your simulator's files are not touched.$\r$\n$\r$\n$_CLICK"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TEXT "Tarvik is installed.$\r$\n$\r$\n\
Start it from the Start menu, or right-click a campaign's campgn01.mis and choose \
$\"Open with$\", then Tarvik."
!define MUI_FINISHPAGE_RUN "$INSTDIR\tarvik.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start Tarvik"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Show README.txt"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!insertmacro MUI_PAGE_FINISH

!define MUI_COMPONENTSPAGE_NODESC
!define MUI_COMPONENTSPAGE_TEXT_TOP "Tarvik is removed from $INSTDIR, the Start menu and \
$\"Open with$\". Your settings, the simulator folder Tarvik remembers and the list of \
mission files it wrote, are kept in $APPDATA\Tarvik unless you tick them."
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

Section "Tarvik" Program
  SectionIn RO
  ; An older Tarvik here is removed by its own uninstaller, which knows its files. Run
  ; silently, it keeps the settings.
  ${If} ${FileExists} "$INSTDIR\Uninstall.exe"
    ExecWait '"$INSTDIR\Uninstall.exe" /S _?=$INSTDIR'
    Delete "$INSTDIR\Uninstall.exe"
  ${EndIf}

  !insertmacro TarvikInstallFiles
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  ; Started from the Start menu or the last page, Tarvik starts in its own folder, never in
  ; the sample's Utility8.
  CreateShortcut "$SMPROGRAMS\Tarvik.lnk" "$INSTDIR\tarvik.exe" "" "$INSTDIR\tarvik.exe" 0 \
    SW_SHOWNORMAL "" "Massage a campaign mission file"

  WriteRegStr HKCU "${CLASSES}\Applications\tarvik.exe" "FriendlyAppName" "Tarvik"
  WriteRegStr HKCU "${CLASSES}\Applications\tarvik.exe\SupportedTypes" ".mis" ""
  WriteRegStr HKCU "${CLASSES}\Applications\tarvik.exe\shell\open\command" "" '${OPEN_COMMAND}'
  WriteRegStr HKCU "${CLASSES}\${PROGID}" "" "Campaign mission file"
  WriteRegStr HKCU "${CLASSES}\${PROGID}\DefaultIcon" "" "$INSTDIR\tarvik.exe,0"
  WriteRegStr HKCU "${CLASSES}\${PROGID}\shell\open\command" "" '${OPEN_COMMAND}'
  WriteRegStr HKCU "${CLASSES}\.mis\OpenWithProgids" "${PROGID}" ""
  ; Explorer reads the associations again.
  System::Call "shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Tarvik"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${TARVIK_VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tarvik.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${TARVIK_INSTALLED_KB}
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "un.Tarvik" UninstallProgram
  SectionIn RO
  Delete "$SMPROGRAMS\Tarvik.lnk"

  DeleteRegKey HKCU "${CLASSES}\Applications\tarvik.exe"
  DeleteRegKey HKCU "${CLASSES}\${PROGID}"
  DeleteRegValue HKCU "${CLASSES}\.mis\OpenWithProgids" "${PROGID}"
  ; The .mis key goes only when nothing else is left in it.
  DeleteRegKey /ifempty HKCU "${CLASSES}\.mis\OpenWithProgids"
  DeleteRegKey /ifempty HKCU "${CLASSES}\.mis"
  System::Call "shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)"

  DeleteRegKey HKCU "${UNINSTALL_KEY}"

  ; Only the files installed: whatever the player made here (a massaged sample's .bak, a
  ; report) stays, and so do the folders that hold it.
  !insertmacro TarvikRemoveFiles
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
SectionEnd

Section /o "un.Your settings" UninstallSettings
  Delete "$APPDATA\Tarvik\settings.ini"
  Delete "$APPDATA\Tarvik\written-missions.txt"
  RMDir "$APPDATA\Tarvik"
SectionEnd
