# The Windows installer. scripts/windows/installer.sh builds it with makensis and gives it:
#   VERSION          the program's version text (1.0.0.188)
#   VERSION_NUMBERS  the same as four numbers, for the file's version resource
#   ICON             orv.ico, the program's own icon
#   INSTALL_LIST     an include file of SetOutPath/File lines, made from the deployed folder
#   UNINSTALL_LIST   the matching Delete/RMDir lines, so the uninstaller removes exactly what was installed
#   SIZE_KB          the installed size, for Windows' list of installed programs
#   OUTFILE          where the setup program goes
#
# The shop's database and its backups live in the user's own folder (%LOCALAPPDATA%\orv) or wherever the
# clerk chose; nothing here ever removes them. Only the program's own files, the shortcuts and the registry
# entries go, and then only folders left empty.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
RequestExecutionLevel admin

!include MUI2.nsh
!include LogicLib.nsh

!define SHORTCUT_NAME "برنامه ثبت تعمیرات"
!define DISPLAY_NAME "برنامه ثبت تعمیرات (ORV)"
!define PUBLISHER "Repair-counter register team"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\ORV"
# The program reads SourceFolder to look for an old orv.mdb where the setup was run from.
!define PROGRAM_KEY "Software\ORV"

Name "$(ProgramName)"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\ORV"
InstallDirRegKey HKLM "${PROGRAM_KEY}" "InstallFolder"
ShowInstDetails show
ShowUninstDetails show
BrandingText "${DISPLAY_NAME} ${VERSION}"

VIProductVersion "${VERSION_NUMBERS}"
VIFileVersion "${VERSION_NUMBERS}"
VIAddVersionKey /LANG=1033 "ProductName" "ORV Repair Register"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "ORV Repair Register setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_UNABORTWARNING

!define MUI_WELCOMEPAGE_TEXT "$(WelcomeText)"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\orv.exe"
!define MUI_FINISHPAGE_RUN_TEXT "$(RunProgram)"
!insertmacro MUI_PAGE_FINISH

!define MUI_UNCONFIRMPAGE_TEXT_TOP "$(UninstallText)"
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

# Windows shows the pages in its own language when it is one of these, otherwise in the first.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Farsi"

LangString ProgramName ${LANG_ENGLISH} "ORV repair register"
LangString ProgramName ${LANG_FARSI} "برنامه ثبت تعمیرات"
LangString WelcomeText ${LANG_ENGLISH} "This installs the ORV repair register, version ${VERSION}, on this computer.$\r$\n$\r$\nYour shop's records and their backups are kept in a folder of their own: installing a newer version or removing the program never touches them.$\r$\n$\r$\n$_CLICK"
LangString WelcomeText ${LANG_FARSI} "برنامه ثبت تعمیرات، نسخه ${VERSION}، روی این کامپیوتر نصب می‌شود.$\r$\n$\r$\nاطلاعات ثبت‌شده‌ی مغازه و پشتیبان‌های آن جای دیگری نگه داشته می‌شوند: نصب نسخه‌ی تازه یا حذف برنامه به آن‌ها دست نمی‌زند.$\r$\n$\r$\n$_CLICK"
LangString RunProgram ${LANG_ENGLISH} "Start the repair register now"
LangString RunProgram ${LANG_FARSI} "برنامه ثبت تعمیرات همین حالا باز شود"
LangString UninstallText ${LANG_ENGLISH} "The repair register will be removed from this folder. Your shop's records and their backups stay where they are."
LangString UninstallText ${LANG_FARSI} "برنامه ثبت تعمیرات از این پوشه حذف می‌شود. اطلاعات ثبت‌شده‌ی مغازه و پشتیبان‌ها سر جایشان می‌مانند."
LangString ProgramRunning ${LANG_ENGLISH} "The repair register is still open.$\r$\nClose its window (on every user's desktop), then try again."
LangString ProgramRunning ${LANG_FARSI} "برنامه ثبت تعمیرات هنوز باز است.$\r$\nپنجره‌ی برنامه را ببندید و دوباره امتحان کنید."

# A running orv.exe cannot be replaced or removed; Windows refuses to open it for writing. Asks until the
# program in folder $R0 is closed, or gives up (a silent run gives up at once, leaving everything as it was).
!macro WaitUntilProgramClosed un
Function ${un}WaitUntilProgramClosed
  ${DoWhile} ${FileExists} "$R0\orv.exe"
    ClearErrors
    FileOpen $0 "$R0\orv.exe" a
    ${IfNot} ${Errors}
      FileClose $0
      ${Break}
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(ProgramRunning)" /SD IDCANCEL IDRETRY retry
    SetErrorLevel 2
    Quit
    retry:
  ${Loop}
FunctionEnd
!macroend
!insertmacro WaitUntilProgramClosed ""
!insertmacro WaitUntilProgramClosed "un."

Function .onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Section "Install"
  StrCpy $R0 $INSTDIR
  Call WaitUntilProgramClosed

  # The earlier version's own uninstaller removes exactly its files, so none that this version no longer
  # has are left behind; the data was never among them. Where it fails, its files and uninstaller stay.
  ReadRegStr $1 HKLM "${PROGRAM_KEY}" "InstallFolder"
  ${If} $1 != ""
  ${AndIf} ${FileExists} "$1\uninstall.exe"
    StrCpy $R0 $1
    Call WaitUntilProgramClosed
    DetailPrint "$1\uninstall.exe /S"
    ExecWait '"$1\uninstall.exe" /S _?=$1' $0
    ${If} $0 == 0
      Delete "$1\uninstall.exe"
      RMDir "$1"
    ${EndIf}
  ${EndIf}

  !include "${INSTALL_LIST}"

  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${SHORTCUT_NAME}.lnk" "$INSTDIR\orv.exe" "" "$INSTDIR\orv.exe" 0
  CreateShortcut "$DESKTOP\${SHORTCUT_NAME}.lnk" "$INSTDIR\orv.exe" "" "$INSTDIR\orv.exe" 0

  WriteRegStr HKLM "${PROGRAM_KEY}" "InstallFolder" "$INSTDIR"
  WriteRegStr HKLM "${PROGRAM_KEY}" "Version" "${VERSION}"
  WriteRegStr HKLM "${PROGRAM_KEY}" "SourceFolder" "$EXEDIR"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${DISPLAY_NAME}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\orv.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Section "Uninstall"
  StrCpy $R0 $INSTDIR
  Call un.WaitUntilProgramClosed

  Delete "$SMPROGRAMS\${SHORTCUT_NAME}.lnk"
  Delete "$DESKTOP\${SHORTCUT_NAME}.lnk"

  !include "${UNINSTALL_LIST}"
  Delete "$INSTDIR\uninstall.exe"
  # Without /r: a folder that still holds anything not ours (a file the shop put there) stays.
  RMDir "$INSTDIR"

  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "${PROGRAM_KEY}"
SectionEnd
