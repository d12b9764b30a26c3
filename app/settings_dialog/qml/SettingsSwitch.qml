import QtQuick
import QtQuick.Controls
import Ludo.Theme

// A switch with the game's green active track. It does not flip itself: `clicked` asks the
// owner to write the new value, and `checked` follows the stored one. Space or Enter press it.
Switch {
    id: control
    padding: 0
    checkable: false
    focusPolicy: Qt.StrongFocus
    Accessible.checkable: true

    Keys.onReturnPressed: (event) => { event.accepted = true; if (!event.isAutoRepeat) control.clicked() }
    Keys.onEnterPressed: (event) => { event.accepted = true; if (!event.isAutoRepeat) control.clicked() }

    indicator: Rectangle {
        implicitWidth: 52
        implicitHeight: 30
        x: control.width - width
        anchors.verticalCenter: parent.verticalCenter
        radius: height / 2
        color: control.checked ? "#579C20" : "#4A5175"
        border.width: 2
        border.color: control.checked ? "#579C20" : "#8E96BA"

        Behavior on color { ColorAnimation { duration: Motion.toggle } }

        Rectangle {
            width: 22
            height: 22
            radius: 11
            anchors.verticalCenter: parent.verticalCenter
            x: control.checked ? parent.width - width - 4 : 4
            color: control.checked ? "white" : "#C9CDE2"
            Behavior on x { NumberAnimation { duration: Motion.toggle; easing.type: Easing.InOutQuad } }
        }

        FocusMark {
            objectName: "focus-mark"
            controlRadius: parent.radius
            outset: 3
            focused: control.activeFocus
        }
    }
    contentItem: Item {}
}
