/* Does to the running game's frame what a player does with its buttons, for the game's test
 * under Wine (scripts/test-windows-game.sh), where no window manager has buttons to press:
 *   frame_command minimise   the frame's minimise button; waits until the frame is minimised
 *   frame_command restore    the frame's button on the taskbar; waits until it is back
 *   frame_command close      the frame's close button
 *   frame_command focus      succeeds when the keyboard focus is inside the frame's content
 * Exit code 0 on success, 1 when it did not happen, 2 when there is no frame. */
#include <windows.h>

#include <stdio.h>
#include <string.h>

static int wait_for_iconic(HWND frame, BOOL iconic) {
  for (int i = 0; i < 100; ++i) {
    if (!IsIconic(frame) == !iconic) return 0;
    Sleep(50);
  }
  return 1;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: frame_command minimise|restore|close|focus\n");
    return 2;
  }
  HWND frame = FindWindowW(L"LUDO_QUENZY_WINDOW", NULL);
  if (frame == NULL) {
    fprintf(stderr, "no game window\n");
    return 2;
  }
  const char* command = argv[1];
  if (strcmp(command, "minimise") == 0) {
    PostMessageW(frame, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    return wait_for_iconic(frame, TRUE);
  }
  if (strcmp(command, "restore") == 0) {
    PostMessageW(frame, WM_SYSCOMMAND, SC_RESTORE, 0);
    return wait_for_iconic(frame, FALSE);
  }
  if (strcmp(command, "close") == 0) {
    return PostMessageW(frame, WM_SYSCOMMAND, SC_CLOSE, 0) ? 0 : 1;
  }
  if (strcmp(command, "focus") == 0) {
    GUITHREADINFO info;
    memset(&info, 0, sizeof info);
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(frame, NULL), &info)) return 1;
    const BOOL inside = info.hwndFocus != NULL && IsChild(frame, info.hwndFocus);
    printf("%s\n", inside ? "content" : info.hwndFocus == frame ? "frame" : "elsewhere");
    return inside ? 0 : 1;
  }
  fprintf(stderr, "unknown command %s\n", command);
  return 2;
}
