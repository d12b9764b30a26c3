/*
 * Makes a hidden popup window with a child window in it that a host can move into its own, and
 * turns redraw requests into recorded frames. RequestFrame posts a message to the child; Procedure
 * finds the object through the window's user data and passes the message to Handle, which calls
 * DrawFrame. Frames therefore need a running message loop on the thread that made the view.
 */
#include "standin_view.h"

#include <string>

#include "standin_engine.h"
#include "standin_log.h"

namespace ludo::standin {

namespace {

constexpr wchar_t kViewClass[] = L"LUDO_STANDIN_VIEW";
constexpr UINT kDrawFrame = WM_APP + 1;

void RegisterViewClass(WNDPROC procedure) {
  WNDCLASSW windowClass{};
  // Registering the same name twice in one module fails, so a second view reuses the class the
  // first one registered.
  if (GetClassInfoW(StandinModule(), kViewClass, &windowClass)) return;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = StandinModule();
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kViewClass;
  RegisterClassW(&windowClass);
}

// Gives left, top, width and height: edges 10, 20, 170, 140 become "10 20 160 120".
std::string RectText(const RECT& rect) {
  return std::to_string(rect.left) + " " + std::to_string(rect.top) + " " +
         std::to_string(rect.right - rect.left) + " " + std::to_string(rect.bottom - rect.top);
}

}  // namespace

StandinView::StandinView(StandinEngine& engine, int width, int height) : _engine(engine) {
  RegisterViewClass(&StandinView::Procedure);
  _parking = CreateWindowExW(0, kViewClass, L"", WS_POPUP, 0, 0, width, height, nullptr, nullptr,
                             StandinModule(), nullptr);
  if (_parking == nullptr) return;
  // Passing this lets Procedure store the object at WM_NCCREATE; the parking window passes null,
  // so its messages get the default handling.
  _view = CreateWindowExW(0, kViewClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, width,
                          height, _parking, nullptr, StandinModule(), this);
}

StandinView::~StandinView() {
  // Once adopted, the view is no longer the parking window's child, so destroying the parking
  // window alone would leave it behind.
  if (_view != nullptr) DestroyWindow(_view);
  if (_parking != nullptr) DestroyWindow(_parking);
}

bool StandinView::Parked() const {
  return GetParent(_view) == _parking;
}

void StandinView::RequestFrame() {
  StandinLog::Instance().Add("redraw");
  // Drawn from the message loop, as a real engine's frame arrives later.
  PostMessageW(_view, kDrawFrame, 0, 0);
}

void StandinView::DrawFrame() {
  InvalidateRect(_view, nullptr, FALSE);
  // While the view is parked this is the parking window; after adoption it is the host's top-level
  // window.
  HWND frame = GetAncestor(_view, GA_ROOT);
  RECT window{};
  RECT client{};
  GetWindowRect(frame, &window);
  GetClientRect(frame, &client);
  StandinLog& log = StandinLog::Instance();
  log.Add("frame visible " + std::to_string(IsWindowVisible(frame) ? 1 : 0));
  _engine.FrameDrawn();
  log.Add("after frame visible " + std::to_string(IsWindowVisible(frame) ? 1 : 0) + " window " +
          RectText(window) + " client " + RectText(client) + " dpi " +
          std::to_string(
              LudoEngineGetDpiForMonitor(MonitorFromWindow(frame, MONITOR_DEFAULTTONEAREST))));
  // Lets a test run the whole program to its normal end without a user.
  if (!_quitRequested && !EnvironmentValue("LUDO_STANDIN_CLOSE_AFTER_FRAME").empty()) {
    // Later frames may still be drawn before the host closes; the flag keeps them from posting a
    // second WM_CLOSE.
    _quitRequested = true;
    PostMessageW(frame, WM_CLOSE, 0, 0);
  }
}

LRESULT CALLBACK StandinView::Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* view = reinterpret_cast<StandinView*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // _view is still null while CreateWindowExW runs, so messages sent during creation get the
  // default handling and Handle can rely on _view.
  if (view != nullptr && view->_view == window) return view->Handle(message, wparam, lparam);
  return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT StandinView::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case kDrawFrame:
      DrawFrame();
      return 0;
    case WM_SETFOCUS:
      StandinLog::Instance().Add("view focus");
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      // BeginPaint also marks the area as painted; without it Windows would keep sending WM_PAINT.
      HDC dc = BeginPaint(_view, &paint);
      HBRUSH brush = CreateSolidBrush(RGB(0x14, 0x94, 0x47));
      FillRect(dc, &paint.rcPaint, brush);
      DeleteObject(brush);
      EndPaint(_view, &paint);
      return 0;
    }
    default:
      return DefWindowProcW(_view, message, wparam, lparam);
  }
}

}  // namespace ludo::standin
