import QtQuick
import QtQuick.Controls
import Ludo.Theme

// A round icon button with a hover hint; at half strength while disabled.
ToolButton {
    id: control
    property string glyph
    property string hint
    property real glyphSize: 28

    implicitWidth: 48
    implicitHeight: 48
    Accessible.name: hint
    ToolTip.text: hint
    ToolTip.visible: hovered && hint.length > 0
    ToolTip.delay: 500
    // Enter presses it as Space does, like every other button of the game.
    Keys.onReturnPressed: (event) => pressByKey(event)
    Keys.onEnterPressed: (event) => pressByKey(event)
    function pressByKey(event) {
        event.accepted = true
        if (!event.isAutoRepeat && control.enabled) control.clicked()
    }

    contentItem: Icon {
        name: control.glyph
        size: control.glyphSize
        opacity: control.enabled ? 1 : 0.38
    }
    background: Rectangle {
        radius: width / 2
        color: Qt.rgba(1, 1, 1, control.down ? 0.25 : control.hovered ? 0.1 : 0)

        FocusMark {
            controlRadius: parent.radius
            outset: 2
            focused: control.activeFocus
        }
    }
}
