// The one place where the Windows headers are included. They are needed for
// message numbers, styles and record layouts: calls into Windows go through
// Win32Bindings, apart from the few that bindings.h lists.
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

// The toolkit's own names that these headers also define as macros: including
// the public header again removes them (its list runs at every inclusion).
#include "corvix.h"
// Two binding slots carry the export's own name, which the headers also
// define as a macro.
#undef PlaySound
#undef SHGetPathFromIDList
