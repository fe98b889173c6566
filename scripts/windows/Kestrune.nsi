; The installer of Kestrune for Windows, made by scripts/windows/package with Debian's makensis:
;     makensis -INPUTCHARSET UTF8 -DVERSION=1.0.0 -DICON=<Kestrune.ico> -DFILES=<files.nsh>
;              -DOUTFILE=<setup.exe> Kestrune.nsi
; It puts the portable folder under Program Files, with a marker beside Kestrune.exe that tells the program
; it was installed (so it keeps its catalogue in %APPDATA%\Kestrune), a Start menu entry and an entry in
; the system's list of programs. The uninstaller takes away the program, its Start menu entry and a Run
; value that names it, and leaves the user's catalogue alone.
Unicode true
; A 64-bit installer for a 64-bit program: it runs where Kestrune runs, 32-bit support or not.
Target amd64-unicode
SetCompressor /SOLID lzma

!include "MUI2.nsh"

Name "Kestrune"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Kestrune"
InstallDirRegKey HKLM "Software\Kestrune" "InstallLocation"
RequestExecutionLevel admin
BrandingText "Kestrune ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=2052 "ProductName" "Kestrune"
VIAddVersionKey /LANG=2052 "FileDescription" "Kestrune 安装程序"
VIAddVersionKey /LANG=2052 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "LegalCopyright" "Kestrune"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kestrune"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\Kestrune.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

; Files to install and to remove, one line per file of the portable folder (made by the package script):
; INSTALL_FILES and REMOVE_FILES macros.
!include "${FILES}"

Section "Kestrune"
    ; The Start menu entry is every user's, as the program under Program Files is.
    SetShellVarContext all
    !insertmacro INSTALL_FILES
    ; The marker: this copy was installed, and keeps its state with each user.
    FileOpen $0 "$INSTDIR\Kestrune.installed" w
    FileWrite $0 "Kestrune ${VERSION}"
    FileClose $0
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\Kestrune.lnk" "$INSTDIR\Kestrune.exe"
    WriteRegStr HKLM "Software\Kestrune" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Kestrune"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Kestrune.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Kestrune"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" "$\"$INSTDIR\uninstall.exe$\""
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" "$\"$INSTDIR\uninstall.exe$\" /S"
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    SetShellVarContext all
    Delete "$SMPROGRAMS\Kestrune.lnk"
    ; "Run at Windows start" names this copy in the user's Run key; a value naming another copy (a stick's)
    ; is that copy's and stays.
    ReadRegStr $0 HKCU "${RUN_KEY}" "Kestrune"
    StrCmp $0 "$\"$INSTDIR\Kestrune.exe$\"" 0 +2
        DeleteRegValue HKCU "${RUN_KEY}" "Kestrune"
    !insertmacro REMOVE_FILES
    Delete "$INSTDIR\Kestrune.installed"
    Delete "$INSTDIR\uninstall.exe"
    ; Only emptied folders go: whatever else is there was not ours to take.
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    DeleteRegKey HKLM "Software\Kestrune"
SectionEnd
