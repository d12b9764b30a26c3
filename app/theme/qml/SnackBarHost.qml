import QtQuick
import Ludo.Theme

// Wraps a screen (or the whole app) and shows the snack bar of notifyError at its bottom. The
// app's root host sets `windowHost`: its bar then lies on the window's top layer, above every
// dialog, popup and sheet, and it shows the errors raised inside them.
SnackBarMessenger {
    id: host
    default property alias content: body.data

    Item {
        id: body
        anchors.fill: parent
    }

    Rectangle {
        id: bar
        objectName: "snack-bar"
        // Popups live in a layer of the window's content at z 1000000; the window host's bar
        // sits over that layer.
        parent: host.windowHost && host.Window.window ? host.Window.window.contentItem : host
        z: host.windowHost ? 2000000 : 1000
        anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
        anchors.bottom: parent ? parent.bottom : undefined
        anchors.bottomMargin: host.showing ? 16 : -height
        width: Math.min((parent ? parent.width : host.width) - 32, 560)
        height: message.implicitHeight + 28
        radius: 6
        color: "#323232"
        opacity: host.showing ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: Motion.snackBar } }
        Behavior on anchors.bottomMargin { NumberAnimation { duration: Motion.snackBar; easing.type: Easing.OutCubic } }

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
