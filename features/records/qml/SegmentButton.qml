import QtQuick
import QtQuick.Controls
import Ludo.Theme

// One segment of the Personal / Leaderboard selector.
AbstractButton {
    id: control
    checkable: true
    implicitHeight: 44
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.RadioButton
    Accessible.name: text
    Accessible.checked: checked

    background: Rectangle {
        radius: 12
        color: control.checked ? "#F2CB48" : "#1A2D4A"
        border.width: 1
        border.color: Qt.rgba(1, 0.72, 0, 0.3)
        opacity: control.down ? 0.8 : 1

        FocusMark {
            controlRadius: parent.radius
            outset: 3
            focused: control.activeFocus
        }
    }

    contentItem: Text {
        text: control.text
        color: control.checked ? "black" : "white"
        font.family: AppTheme.displayFamily
        font.pixelSize: 17
        font.weight: 700
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
