// The one place where the Windows headers are included. They are needed for
// message numbers, styles and record layouts only: every call into Windows
// goes through Win32Bindings (bindings.h).
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <mmsystem.h>
#include <richedit.h>
#include <shellapi.h>
#include <shlobj.h>

// These names are toolkit operations (or binding slots). The headers make them
// macros for their ANSI or wide forms; without the macros every file sees the
// same names.
#undef AppendMenu
#undef CallWindowProc
#undef ChooseFont
#undef FindText
#undef FindWindow
#undef GetMessage
#undef GetWindowLong
#undef LoadIcon
#undef LoadImage
#undef MessageBox
#undef PostMessage
#undef SendMessage
#undef SetWindowLong
#undef PlaySound
#undef SHGetPathFromIDList
#undef CreateWindow
#undef DrawText
#undef GetObject
#undef TextOut
#undef GetClassName
#undef SetWindowText
#undef GetWindowText
#undef SetClassLong
#undef GetClassLong
#undef DeleteFile
#undef CopyFile
#undef MoveFile
#undef SetCurrentDirectory
#undef GetCurrentDirectory
#undef StartDoc
#undef CreateDC
#undef GetDefaultPrinter
#undef GetOpenFileName
#undef GetSaveFileName
#undef PrintDlg
#undef ShellExecute
#undef GetVersionEx
#undef LoadCursor
#undef LoadBitmap
#undef CreateFont
#undef GetTextExtentPoint32
#undef SetWindowTheme
#undef DispatchMessage
#undef PeekMessage
#undef DefWindowProc
#undef RegisterClassEx
#undef CreateWindowEx
#undef MapVirtualKey
#undef SetWindowsHookEx
#undef FindWindowEx
#undef mciSendString
#undef MultiByteToWideChar
#undef GetShortPathName
#undef SHBrowseForFolder
#undef Rectangle
#undef Ellipse
#undef Polygon
#undef SetCursor
#undef SetFocus
#undef ShowWindow
#undef MoveWindow
#undef SetTimer
#undef KillTimer
#undef GetClientRect
#undef GetWindowRect
#undef IsIconic
#undef IsZoomed
#undef EnableWindow
#undef Sleep
#undef keybd_event
