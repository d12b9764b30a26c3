import QtQuick
import QtQuick.Controls
import Ludo.Theme

// The modal dialog frame with the green header bar. Close it with done(value) to hand the
// caller a result; "Close", Escape and a tap outside finish it with no result.
Popup {
    id: dialog
    property string title
    default property alias content: body.data
    property var result

    signal finished(var result)

    // A press outside closes the popup only once it has settled: the second click of a double
    // click on the button that opened it lands outside and must not close it at once.
    property bool settled: false
    property Timer settling: Timer {
        interval: Math.max(Qt.styleHints.mouseDoubleClickInterval, 250)
        onTriggered: dialog.settled = true
    }

    function done(value) {
        result = value
        close()
    }

    parent: Overlay.overlay
    modal: true
    dim: true
    focus: true
    closePolicy: settled && opened ? Popup.CloseOnEscape | Popup.CloseOnPressOutside
                                   : Popup.CloseOnEscape
    padding: 0
    width: Math.min(400, (parent ? parent.width : 440) - 40)
    height: Math.min(frame.implicitHeight, (parent ? parent.height : 440) - 40)
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0

    onAboutToShow: {
        result = undefined
        settled = false
        settling.restart()
    }
    onClosed: finished(result)

    background: Item {}
    Overlay.modal: Rectangle { color: AppTheme.modalBarrier }

    contentItem: Item {
        id: frame
        implicitHeight: header.height + body.implicitHeight + 4

        DecoratedBox {
            anchors.fill: parent
            anchors.margins: -margin
            radius: 14
            borderWidth: 2
            borderColor: "#798FA6"
            gradientDirection: DecoratedBox.Diagonal
            gradient: ["#344D60", "#203340"]
            shadows: [{ color: "#8A000000", x: 0, y: 8, blur: 16 }]
        }

        // Declared before the header so that Tab reaches the body's controls before "Close".
        FitContent {
            id: body
            objectName: "toy-dialog-body"
            insets: 18
            x: 2
            y: header.y + header.height
            width: parent.width - 4
            height: parent.height - y - 2
        }

        Item {
            id: header
            objectName: "toy-dialog-header"
            x: 2
            y: 2
            width: parent.width - 4
            height: Math.max(titleText.implicitHeight, closeButton.height) + 20

            DecoratedBox {
                anchors.fill: parent
                radius: 12
                bottomRadius: 0
                gradient: ["#C9DE5D", "#779222"]
            }

            ShadowText {
                id: titleText
                objectName: "toy-dialog-title"
                x: 18
                width: closeButton.x - x
                anchors.verticalCenter: parent.verticalCenter
                text: dialog.title
                color: "white"
                font.family: AppTheme.displayFamily
                font.pixelSize: 26
                font.weight: 900
                horizontalAlignment: Text.AlignHCenter
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 10
                shadowColor: "#8A000000"
                shadowX: 1
                shadowY: 2
            }

            Pressable {
                id: closeButton
                objectName: "toy-dialog-close"
                width: 36
                height: 36
                x: parent.width - 18 - width + 6
                anchors.verticalCenter: parent.verticalCenter
                Accessible.role: Accessible.Button
                Accessible.name: "Close"
                focusMark.controlRadius: width / 2
                focusMark.outset: 2
                onActivated: dialog.done(undefined)

                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    color: "white"
                    opacity: closeButton.pressed ? 0.25 : closeButton.hovered ? 0.12 : 0
                }
                Icon {
                    anchors.centerIn: parent
                    name: "close"
                    size: 26
                }
                ToolTip.visible: closeButton.hovered
                ToolTip.text: "Close"
                ToolTip.delay: 500
            }
        }
    }
}
