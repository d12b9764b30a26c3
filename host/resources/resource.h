#pragma once

// The program icon, also the window class's icon.
#define IDI_APP_ICON 101
