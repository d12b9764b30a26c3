import QtQuick
import QtQuick.Controls
import Ludo.Theme

// One entry of a sheet: a leading icon, a title with an optional second line and an optional
// trailing icon. Taps, Space and Enter activate it; an entry without an action takes no focus.
AbstractButton {
    id: entry
    property string glyph
    property real glyphSize: 26
    property color glyphColor: "white"
    property string subtitle
    property string trailingGlyph
    property color trailingColor: "white"
    property bool interactive: true

    focusPolicy: interactive ? Qt.StrongFocus : Qt.NoFocus
    hoverEnabled: interactive
    implicitHeight: Math.max(56, texts.implicitHeight + 16)
    Accessible.role: interactive ? Accessible.Button : Accessible.StaticText
    Accessible.name: subtitle.length > 0 ? text + ". " + subtitle : text

    Keys.onReturnPressed: if (interactive) clicked()
    Keys.onEnterPressed: if (interactive) clicked()

    background: Rectangle {
        radius: 12
        color: Qt.rgba(1, 1, 1, entry.interactive ? (entry.down ? 0.18 : entry.hovered ? 0.08 : 0) : 0)

        FocusMark {
            controlRadius: parent.radius
            outset: 2
            focused: entry.activeFocus
        }
    }

    contentItem: Item {
        Icon {
            id: lead
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            name: entry.glyph
            size: entry.glyphSize
            color: entry.glyphColor
        }

        Column {
            id: texts
            anchors.left: lead.right
            anchors.leftMargin: 16
            anchors.right: trail.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter

            Text {
                width: parent.width
                text: entry.text
                color: "white"
                font.family: AppTheme.displayFamily
                font.pixelSize: 18
                wrapMode: Text.WordWrap
            }
            Text {
                visible: entry.subtitle.length > 0
                width: parent.width
                text: entry.subtitle
                color: "#E0E1F7"
                font.family: "Roboto"
                font.pixelSize: 13
                wrapMode: Text.WordWrap
            }
        }

        Icon {
            id: trail
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            visible: entry.trailingGlyph.length > 0
            width: visible ? implicitWidth : 0
            name: entry.trailingGlyph
            size: 26
            color: entry.trailingColor
        }
    }
}
