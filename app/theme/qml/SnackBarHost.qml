import QtQuick
import Ludo.Theme

// Wraps a screen (or the whole app) and shows the snack bar of notifyError at its bottom.
SnackBarMessenger {
    id: host
    default property alias content: body.data

    Item {
        id: body
        anchors.fill: parent
    }

    Rectangle {
        objectName: "snack-bar"
        z: 1000
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: host.showing ? 16 : -height
        width: Math.min(parent.width - 32, 560)
        height: message.implicitHeight + 28
        radius: 6
        color: "#323232"
        opacity: host.showing ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 200 } }
        Behavior on anchors.bottomMargin { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }

        Text {
            id: message
            objectName: "snack-bar-text"
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            text: host.message
            color: "white"
            font.family: "Roboto"
            font.pixelSize: 14
        }
    }
}
