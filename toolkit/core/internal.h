// Operations that the toolkit's parts call on each other but that programs
// built on the toolkit do not use.
#pragma once

#include <cstdint>

#include "corvix.h"

namespace corvix {

// Start-up.
void InitCommonControls();
void InitDefaults();
void DetectWinVersion();
// Enters the toolkit's own routines (window procedures) in the RoutineTable.
void RegisterToolkitRoutines();
// Allocates one long-lived block; running out of memory is fatal.
uint8_t* AllocBlock(uint32_t size);
void FreeBlock(uint8_t*& block);

// Window procedures.
int32_t WndProc(uint32_t hwnd, uint32_t msg, uint32_t wParam, uint32_t lParam);
int32_t DummyWndProc(uint32_t hwnd, uint32_t msg, uint32_t wParam, uint32_t lParam);
int32_t ButtonWndProc(uint32_t hwnd, uint32_t msg, uint32_t wParam, uint32_t lParam);
int32_t EditWndProc(uint32_t hwnd, uint32_t msg, uint32_t wParam, uint32_t lParam);
int32_t ListBoxWndProc(uint32_t hwnd, uint32_t msg, uint32_t wParam, uint32_t lParam);
int32_t StaticBoxWndProc(uint32_t hwnd, uint32_t msg, uint32_t wParam, uint32_t lParam);
int32_t ProgressWndProc(uint32_t hwnd, uint32_t msg, uint32_t wParam, uint32_t lParam);
int32_t ComboBoxWndProc(uint32_t hwnd, uint32_t msg, uint32_t wParam, uint32_t lParam);
int32_t RichEditWndProc(uint32_t hwnd, uint32_t msg, uint32_t wParam, uint32_t lParam);
int32_t ListViewWndProc(uint32_t hwnd, uint32_t msg, uint32_t wParam, uint32_t lParam);

}  // namespace corvix
