import QtQuick
import QtQuick.Controls
import Ludo.Theme

// One line of a choice sheet: an icon, a title and an optional subtitle; a tap (or Space and
// Enter when it has the focus) chooses it.
ItemDelegate {
    id: line
    property string glyph
    property color glyphColor: "white"
    property string title
    property string subtitle

    width: parent ? parent.width : implicitWidth
    height: subtitle.length > 0 ? 64 : 52
    leftPadding: 20
    rightPadding: 20
    Accessible.name: subtitle.length > 0 ? title + ", " + subtitle : title
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    Keys.onDownPressed: nextItemInFocusChain(true).forceActiveFocus()
    Keys.onUpPressed: nextItemInFocusChain(false).forceActiveFocus()

    background: Rectangle {
        color: "white"
        opacity: line.pressed ? 0.18 : line.visualFocus || line.hovered ? 0.08 : 0
    }

    contentItem: Row {
        spacing: 20

        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: line.glyph
            color: line.glyphColor
            size: 24
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            Text {
                text: line.title
                color: "white"
                font.family: AppTheme.displayFamily
                font.pixelSize: 17
            }
            Text {
                visible: line.subtitle.length > 0
                text: line.subtitle
                color: Qt.rgba(1, 1, 1, 0.7)
                font.family: "Roboto"
                font.pixelSize: 14
            }
        }
    }
}
