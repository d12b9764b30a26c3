import QtQuick
import Ludo.Theme

// What every pressable thing of the theme shares: a tap, Space or Enter press it, Tab reaches
// it, and a focus ring shows while the keyboard holds the focus. A pointer press takes the
// focus too but shows no ring, as the toolkit's own buttons behave.
Item {
    id: control
    signal activated()

    readonly property bool pressed: tapArea.pressed || keyDown
    readonly property bool hovered: tapArea.containsMouse
    // Focus that came from the keyboard (or from code), not from a pointer press.
    readonly property bool visualFocus: activeFocus && !pointerFocus
    property alias tapArea: tapArea
    property alias focusMark: focusMark
    property bool keyDown: false
    property bool pointerFocus: false

    activeFocusOnTab: enabled
    Accessible.focusable: true
    Accessible.onPressAction: if (control.enabled) control.activated()

    function isPressKey(key) {
        return key === Qt.Key_Space || key === Qt.Key_Return || key === Qt.Key_Enter
               || key === Qt.Key_Select
    }

    Keys.onPressed: (event) => {
        if (!isPressKey(event.key)) return
        event.accepted = true
        if (event.isAutoRepeat) return
        pointerFocus = false
        keyDown = true
    }
    Keys.onReleased: (event) => {
        if (!isPressKey(event.key)) return
        event.accepted = true
        if (event.isAutoRepeat || !keyDown) return
        keyDown = false
        activated()
    }
    onActiveFocusChanged: if (!activeFocus) { keyDown = false; pointerFocus = false }
    onEnabledChanged: if (!enabled) keyDown = false

    MouseArea {
        id: tapArea
        anchors.fill: parent
        hoverEnabled: true
        onPressed: {
            control.pointerFocus = true
            control.forceActiveFocus(Qt.MouseFocusReason)
        }
        onClicked: control.activated()
    }

    FocusMark {
        id: focusMark
        z: 100
        visible: control.visualFocus
    }
}
