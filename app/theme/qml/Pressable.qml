import QtQuick
import Ludo.Theme

// What every pressable thing of the theme shares: a tap, Space or Enter press it, Tab reaches
// it, and a focus ring shows while it holds the focus and the player uses the keyboard. A
// pointer press takes the focus too; its ring waits for the next key.
Item {
    id: control
    signal activated()

    readonly property bool pressed: tapArea.pressed || keyDown
    readonly property bool hovered: tapArea.containsMouse
    // The focus as the player sees it: the ring shows.
    readonly property bool visualFocus: focusMark.visible
    property alias tapArea: tapArea
    property alias focusMark: focusMark
    property bool keyDown: false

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
        keyDown = true
    }
    Keys.onReleased: (event) => {
        if (!isPressKey(event.key)) return
        event.accepted = true
        if (event.isAutoRepeat || !keyDown) return
        keyDown = false
        activated()
    }
    onActiveFocusChanged: if (!activeFocus) keyDown = false
    onEnabledChanged: if (!enabled) keyDown = false

    MouseArea {
        id: tapArea
        anchors.fill: parent
        hoverEnabled: true
        onPressed: control.forceActiveFocus(Qt.MouseFocusReason)
        onClicked: control.activated()
    }

    FocusMark {
        id: focusMark
        z: 100
        focused: control.activeFocus
    }
}
