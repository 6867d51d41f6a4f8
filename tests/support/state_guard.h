// The one guard of the toolkit's process-wide state for tests: it copies the
// state a test may change when it is made and puts it all back when it goes.
#pragma once

#include <string>
#include <vector>

#include "core/internal.h"
#include "corvix.h"
#include "fixtures.h"

namespace testsupport {

// Puts back, when it goes, the toolkit state as it was when it was made, and
// then handles the messages the test left in the queue.
//
// Left alone, because a test program makes them once and keeps them: the
// control classes' procedures and addresses, the start-up fonts, the message
// buffers and the module instance. Left alone too: the pen and brush the
// toolkit draws with, since it deletes the one it replaces, so an old handle
// put back would name nothing.
//
// A fixture whose program makes its main window once makes it before the
// guard takes its copy, or the next test would find no main window.
struct StateGuard {
  // Windows.
  uint32_t mainWindow = corvix::MainWindow;
  uint32_t parentWindow = corvix::ParentWindow;
  int32_t windowType = corvix::WindowType;
  int32_t windowTopMost = corvix::WindowTopMost;
  int32_t closeAsEvent = corvix::CloseAsEvent;
  std::string appWindowClass = corvix::AppWindowClass;
  uint32_t classBackground = corvix::ClassBackground;
  std::vector<corvix::ControlEntry> table = corvix::ControlTable;
  std::vector<uint32_t> windowList = corvix::WindowList;

  // Events.
  int32_t pendingType = corvix::PendingEventType;
  uint32_t pendingSource = corvix::PendingEventSource;
  uint32_t pendingParam = corvix::PendingEventParam;
  int32_t eventType = corvix::EventType;
  uint32_t eventSource = corvix::EventSource;
  uint32_t eventParam = corvix::EventParam;
  uint32_t mouseX = corvix::EventMouseX;
  uint32_t mouseY = corvix::EventMouseY;
  uint32_t restoreSource = corvix::PendingRestoreSource;
  int32_t minimized = corvix::WindowMinimized;
  uint32_t forwarding = corvix::ForwardingControl;
  int32_t dragType = corvix::DragEventType;
  uint32_t dragSource = corvix::DragEventSource;
  corvix::WindowPos lastPos = corvix::LastWindowPos;
  corvix::Rect lastRect = corvix::LastWindowRect;
  int32_t pressedKey = corvix::PressedKey;
  uint32_t timerTicks = corvix::TimerTicks;
  std::vector<uint32_t> trapped = corvix::TrappedMessages;
  corvix::MessageRecord trappedMessage = corvix::TrappedMessage;
  int32_t messageTrapped = corvix::MessageTrapped;
  std::vector<corvix::HandlerList> lists;  // in the order of the event numbers
  std::vector<corvix::DrawingProcEntry> drawing = corvix::DrawingProcs;

  // Drawing.
  uint32_t drawingTarget = corvix::DrawingTarget;
  uint32_t drawingFont = corvix::DrawingFont;
  std::vector<corvix::BitmapEntry> bitmaps = corvix::MemoryBitmapTable;
  std::vector<corvix::ColorBrushEntry> brushes = corvix::ColorBrushTable;
  uint32_t lastBackColor = corvix::LastBackColor;
  uint32_t lastPicture = corvix::LastPicture;
  std::string numberFormat = corvix::NumberFormat;

  // Printing.
  std::string printerName = corvix::PrinterName;
  uint32_t printerDC = corvix::PrinterDC;
  uint32_t printerFont = corvix::PrinterFont;
  uint32_t printerPenColor = corvix::PrinterPenColor;

  // Messages between programs.
  uint32_t ipcKind = corvix::IpcMessageKind;
  uint32_t ipcSender = corvix::IpcSender;
  std::deque<corvix::WaitingString> waitingStrings = corvix::WaitingStrings;
  size_t waitingBytes = corvix::WaitingBytes;

  // The system's version as the toolkit took it.
  double winVersion = corvix::WinVersion;
  int32_t winMajor = corvix::WinMajorVersion;
  int32_t winMinor = corvix::WinMinorVersion;
  int32_t winBuild = corvix::WinBuildNumber;
  int32_t winPlatform = corvix::WinPlatformId;
  std::string winServicePack = corvix::WinServicePack;
  std::string winVersionName = corvix::WinVersionName;

  // Results kept for later.
  int32_t lastMsgBoxAnswer = corvix::LastMsgBoxAnswer;
  int32_t discardedResult = corvix::DiscardedResult;

  StateGuard() {
    for (int32_t e = corvix::Click; e <= corvix::ReSize; ++e)
      if (corvix::HandlerList* l = corvix::HandlerLists(e)) lists.push_back(*l);
  }
  StateGuard(const StateGuard&) = delete;
  StateGuard& operator=(const StateGuard&) = delete;

  ~StateGuard() {
    using namespace corvix;
    MainWindow = mainWindow;
    ParentWindow = parentWindow;
    WindowType = windowType;
    WindowTopMost = windowTopMost;
    CloseAsEvent = closeAsEvent;
    AppWindowClass = appWindowClass;
    ClassBackground = classBackground;
    ControlTable = table;
    WindowList = windowList;

    PendingEventType = pendingType;
    PendingEventSource = pendingSource;
    PendingEventParam = pendingParam;
    EventType = eventType;
    EventSource = eventSource;
    EventParam = eventParam;
    EventMouseX = mouseX;
    EventMouseY = mouseY;
    PendingRestoreSource = restoreSource;
    WindowMinimized = minimized;
    ForwardingControl = forwarding;
    DragEventType = dragType;
    DragEventSource = dragSource;
    LastWindowPos = lastPos;
    LastWindowRect = lastRect;
    PressedKey = pressedKey;
    TimerTicks = timerTicks;
    TrappedMessages = trapped;
    TrappedMessage = trappedMessage;
    MessageTrapped = messageTrapped;
    size_t k = 0;
    for (int32_t e = Click; e <= ReSize; ++e)
      if (HandlerList* l = HandlerLists(e)) *l = lists[k++];
    DrawingProcs = drawing;

    DrawingTarget = drawingTarget;
    DrawingFont = drawingFont;
    MemoryBitmapTable = bitmaps;
    ColorBrushTable = brushes;
    LastBackColor = lastBackColor;
    LastPicture = lastPicture;
    NumberFormat = numberFormat;

    PrinterName = printerName;
    PrinterDC = printerDC;
    PrinterFont = printerFont;
    PrinterPenColor = printerPenColor;

    IpcMessageKind = ipcKind;
    IpcSender = ipcSender;
    WaitingStrings = waitingStrings;
    WaitingBytes = waitingBytes;

    WinVersion = winVersion;
    WinMajorVersion = winMajor;
    WinMinorVersion = winMinor;
    WinBuildNumber = winBuild;
    WinPlatformId = winPlatform;
    WinServicePack = winServicePack;
    WinVersionName = winVersionName;

    LastMsgBoxAnswer = lastMsgBoxAnswer;
    DiscardedResult = discardedResult;

    PumpMessages();
    // The queue is empty now, the strings' wake-up with it.
    StringWakeUpQueued = false;
  }
};

}  // namespace testsupport
