import QtQuick
import QtQuick.Controls

// A switch with the game's green active track.
Switch {
    id: control
    padding: 0
    indicator: Rectangle {
        implicitWidth: 52
        implicitHeight: 30
        x: control.width - width
        anchors.verticalCenter: parent.verticalCenter
        radius: height / 2
        color: control.checked ? "#579C20" : "#4A5175"
        border.width: 2
        border.color: control.checked ? "#579C20" : "#8E96BA"

        Rectangle {
            width: 22
            height: 22
            radius: 11
            anchors.verticalCenter: parent.verticalCenter
            x: control.checked ? parent.width - width - 4 : 4
            color: control.checked ? "white" : "#C9CDE2"
            Behavior on x { NumberAnimation { duration: 120 } }
        }
    }
    contentItem: Item {}
}
