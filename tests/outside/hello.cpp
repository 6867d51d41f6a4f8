#include <string>

#include <corvix.h>

using namespace corvix;

uint32_t list, button, label;
int ticks = 0;

// Time handler of timer 1: EventSource is the main window, EventParam the id.
void Tick() {
  ListAdd(list, "tick " + std::to_string(++ticks));
  if (ticks == 5) SetWinTimer(0, 1);  // five items, then the timer stops
}

// Click handler of the button: EventSource is the button.
void ShowSelected() {
  std::string item = GetItem(list);  // the selected item, "" when none is
  SetText(label, item.empty() ? "nothing selected" : "selected: " + item);
}

// Close handler of the main window (CloseAsEvent is set).
void Quit() { CloseApp(0); }

int main() {
  ToolkitStartup();
  CloseAsEvent = 1;
  Window("Hello", 100, 100, 320, 220);  // the main window
  list = Control(ListBox, "", 10, 10, 150, 160);
  button = Control(PushButton, "Read", 170, 10, 120, 24);
  label = Control(Label, "", 170, 44, 120, 40);

  SetHandler(1, Time, RegisterRoutine("Tick", &Tick));  // Time is matched on the id
  SetHandler(button, Click, RegisterRoutine("ShowSelected", &ShowSelected));
  SetHandler(MainWindow, Close, RegisterRoutine("Quit", &Quit));
  SetWinTimer(500, 1);  // timer 1 ticks every 500 ms
  WinMain();            // does not return
}
