#pragma once

#include <windows.h>

#include <string>

namespace ludo::host {

// Number of Win32Window objects alive; the window class goes when it reaches 0.
inline int openWindowCount = 0;

// Base of the host's top-level window: opens a DPI-scaled frame centred in
// its monitor's work area, follows the light or dark app setting, keeps one
// content child filling the client area, and routes messages to HandleMessage.
class Win32Window {
 public:
  Win32Window();
  virtual ~Win32Window();
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  // Creates the frame hidden; false when the frame or OnWindowCreated fails.
  bool Open(const std::wstring& title, POINT origin, SIZE size);
  // Destroys the frame, and the window class once no window object is left.
  void TearDown();
  RECT ClientRect() const;
  // Makes child the content window: adopted, sized to the client area, focused.
  void AttachContent(HWND child);
  void SetExitOnClose(bool exitOnClose) { _exitOnClose = exitOnClose; }
  // Shows the frame in its normal state; true when it was visible already.
  bool ShowNormal();

  HWND FrameHandle() const { return _frameHandle; }
  HWND ContentHandle() const { return _contentHandle; }

  // Dark or light title bar as Windows apps are set to be; unchanged when unknown.
  static void ApplySystemTheme(HWND window);
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

 protected:
  virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  virtual bool OnWindowCreated();
  virtual void OnWindowDestroyed();

 private:
  bool _exitOnClose = false;
  HWND _frameHandle = nullptr;
  HWND _contentHandle = nullptr;
};

}  // namespace ludo::host
