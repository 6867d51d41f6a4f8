// The smallest program that shows a frame where the gadget shows its first
// one: a class, a layered top-most pop-up window at the top-right corner,
// one white paint. It stays up until it is ended from outside.
#include <windows.h>

static LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(w, &ps);
    FillRect(dc, &ps.rcPaint, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EndPaint(w, &ps);
    return 0;
  }
  return DefWindowProcA(w, m, wp, lp);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = Proc;
  wc.hInstance = instance;
  wc.lpszClassName = "BenchMinimal";
  RegisterClassExA(&wc);
  HWND w = CreateWindowExA(WS_EX_LAYERED | WS_EX_TOPMOST, "BenchMinimal", "minimal", WS_POPUP,
                           GetSystemMetrics(SM_CXSCREEN) - 400, 0, 400, 200, nullptr, nullptr,
                           instance, nullptr);
  SetLayeredWindowAttributes(w, 0, 0, LWA_COLORKEY);
  ShowWindow(w, SW_SHOW);
  UpdateWindow(w);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
  return 0;
}
