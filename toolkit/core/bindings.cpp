#include "core/bindings.h"

#include <string>

#include "core/console.h"
#include "core/platform.h"

namespace corvix {

Win32BindingTable Win32Bindings;

const char* const Win32Libraries[11] = {
    "comctl32.dll", "comdlg32.dll", "user32.dll",  "gdi32.dll",    "winmm.dll",   "kernel32.dll",
    "uxtheme.dll",  "shell32.dll",  "Riched20.dll", "msftedit.dll", "winspool.drv"};

void WarnNotFound(const char* name) {
  ConsoleWrite(std::string("Couldn't find ") + name);
  ConsoleWrite(" Maybe this could lead to some trouble...\n");
  ::Sleep(5000);
}

namespace {

uint32_t LookUp(uint32_t library, const char* name) {
  FARPROC p = library ? GetProcAddress(reinterpret_cast<HMODULE>(library), name) : nullptr;
  if (!p) {
    WarnNotFound(name);
    return static_cast<uint32_t>(-1);
  }
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p));
}

template <typename A>
constexpr char ArgKind() {
  return sizeof(A) == 1 ? 'b' : 'w';
}

// Binds one slot: a function (signed or unsigned result) or a procedure.
template <typename R, typename... A>
void Bind(Slot<R(A...)>& slot, uint32_t library, const char* name, char resultKind) {
  static const char kinds[] = {ArgKind<A>()..., '\0'};
  uint32_t entry = std::is_void_v<R> ? LinkProc(library, name, kinds)
                                     : LinkFunc(library, name, kinds, resultKind);
  slot.name = name;
  slot.fn = reinterpret_cast<typename Slot<R(A...)>::Fn>(static_cast<uintptr_t>(entry));
}

template <typename R>
constexpr char ResultKind() {
  if constexpr (std::is_void_v<R>) {
    return 'p';
  } else {
    return std::is_signed_v<R> ? 's' : 'u';
  }
}

}  // namespace

uint32_t LinkFunc(uint32_t library, const char* name, const char* /*argKinds*/,
                  char /*resultKind*/) {
  return LookUp(library, name);
}

uint32_t LinkProc(uint32_t library, const char* name, const char* /*argKinds*/) {
  return LookUp(library, name);
}

void LinkWin32() {
  using S = Win32BindingTable::S;
  using U = Win32BindingTable::U;
  using P = Win32BindingTable::P;
  uint32_t libs[11];
  for (int i = 0; i < 11; ++i) {
    HMODULE h = LoadLibraryA(Win32Libraries[i]);
    if (!h) WarnNotFound(Win32Libraries[i]);
    libs[i] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(h));
  }
#define CORVIX_BIND(lib, name, R, ...) Bind(Win32Bindings.name, libs[lib], #name, ResultKind<R>());
  CORVIX_WIN32_BINDINGS(CORVIX_BIND)
#undef CORVIX_BIND
  // Nine exports are bound twice; the second binding replaces the first.
#define CORVIX_REBIND(lib, name) Bind(Win32Bindings.name, libs[lib], #name, 's');
  CORVIX_WIN32_SECOND_BINDINGS(CORVIX_REBIND)
#undef CORVIX_REBIND
}

}  // namespace corvix
