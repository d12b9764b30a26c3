#pragma once

#include <windows.h>

namespace ludo::standin {

class StandinEngine;

// The stand-in's view: a plain child window that paints one colour. It starts
// under a hidden parking window of its own until the host adopts it, and it
// "draws a frame" whenever a redraw is asked for.
class StandinView {
 public:
  StandinView(StandinEngine& engine, int width, int height);
  ~StandinView();
  StandinView(const StandinView&) = delete;
  StandinView& operator=(const StandinView&) = delete;

  HWND Window() const { return _view; }
  // True while the host has not yet made the view a child of its own window.
  bool Parked() const;
  void RequestFrame();

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);
  void DrawFrame();

  StandinEngine& _engine;
  HWND _parking = nullptr;
  HWND _view = nullptr;
  bool _quitRequested = false;
};

}  // namespace ludo::standin
