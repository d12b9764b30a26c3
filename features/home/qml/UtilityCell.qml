import QtQuick
import Ludo.Theme

// One cell of the home screen's bottom row: an icon button with its caption under it.
Item {
    id: cell
    property string icon
    property string caption
    signal triggered()

    implicitHeight: button.height + 8 + captionText.height

    ToyButton {
        id: button
        objectName: cell.objectName + "-button"
        anchors.horizontalCenter: parent.horizontalCenter
        width: implicitWidth
        height: 44
        icon: cell.icon
        color: "#579C20"
        action: () => cell.triggered()
        HoverHint { text: cell.caption }
    }

    Text {
        id: captionText
        anchors.top: button.bottom
        anchors.topMargin: 8
        width: parent.width
        height: 16
        horizontalAlignment: Text.AlignHCenter
        text: cell.caption
        color: "white"
        font.family: AppTheme.displayFamily
        font.pixelSize: 11
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 6
    }
}
