// The routine table and native window-procedure entry points for routines.
#include "core/platform.h"
#include "core/bindings.h"
#include "corvix.h"

namespace corvix {

std::vector<RoutineEntry> RoutineTable;

namespace {

// A null procedure is refused (-1) and the table stays as it was.
int32_t Register(const std::string& name, Routine proc, WindowRoutine window_proc) {
  if (!proc && !window_proc) return -1;
  int32_t id = routine_id(name);
  if (id < 0) {
    RoutineTable.push_back({name, proc, window_proc});
    return static_cast<int32_t>(RoutineTable.size()) - 1;
  }
  RoutineTable[id].proc = proc;
  RoutineTable[id].window_proc = window_proc;
  return id;
}

// Native stdcall entry points, one per callback made; each calls the window
// routine whose id was given to call_back.
constexpr int kMaxCallbacks = 32;
int32_t CallbackRoutine[kMaxCallbacks];
int CallbacksMade = 0;

template <int K>
LRESULT CALLBACK Thunk(HWND h, UINT m, WPARAM w, LPARAM l) {
  const RoutineEntry& r = RoutineTable[CallbackRoutine[K]];
  // The name may since have been given a routine without a window procedure:
  // the default procedure answers then.
  if (!r.window_proc)
    return static_cast<LRESULT>(static_cast<int32_t>(Win32Bindings.DefWindowProcA(h, m, w, l)));
  return r.window_proc(word(h), m, w, static_cast<uint32_t>(l));
}

template <int... K>
constexpr WNDPROC ThunkAt(int i, std::integer_sequence<int, K...>) {
  constexpr WNDPROC all[] = {&Thunk<K>...};
  return all[i];
}

}  // namespace

int32_t RegisterRoutine(const std::string& name, Routine proc) {
  return Register(name, proc, nullptr);
}

int32_t RegisterWindowRoutine(const std::string& name, WindowRoutine proc) {
  return Register(name, nullptr, proc);
}

int32_t routine_id(const std::string& name) {
  for (size_t i = 0; i < RoutineTable.size(); ++i) {
    if (RoutineTable[i].name == name) return static_cast<int32_t>(i);
  }
  return -1;
}

bool IsRoutine(int32_t id) {
  return id >= 0 && static_cast<size_t>(id) < RoutineTable.size() && RoutineTable[id].proc;
}

void CallRoutine(int32_t id) {
  if (IsRoutine(id)) RoutineTable[id].proc();
}

uint32_t call_back(int32_t id) {
  if (id < 0 || static_cast<size_t>(id) >= RoutineTable.size() || !RoutineTable[id].window_proc)
    return 0;
  // The same routine always gets the same entry point.
  for (int k = 0; k < CallbacksMade; ++k) {
    if (CallbackRoutine[k] == id)
      return word(ThunkAt(k, std::make_integer_sequence<int, kMaxCallbacks>{}));
  }
  if (CallbacksMade == kMaxCallbacks) return 0;
  CallbackRoutine[CallbacksMade] = id;
  return word(ThunkAt(CallbacksMade++, std::make_integer_sequence<int, kMaxCallbacks>{}));
}

}  // namespace corvix
