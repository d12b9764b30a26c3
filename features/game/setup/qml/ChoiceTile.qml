import QtQuick
import Ludo.Theme

// A tappable tile of the setup page: one button for the pointer and the keyboard (Space or
// Enter), with the theme's gold ring while the keyboard holds the focus.
Pressable {
    id: tile
    property bool active: true
    property bool current: false
    signal triggered()

    activeFocusOnTab: active
    tapArea.enabled: active
    Accessible.role: Accessible.Button
    Accessible.checkable: true
    Accessible.checked: current
    focusMark.controlRadius: 10
    onActivated: if (tile.active) tile.triggered()
}
