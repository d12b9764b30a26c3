import QtQuick
import Ludo.Theme

// A glyph of the icon font, named as the font names it ("settings", "chevron_left", ...).
Item {
    id: root
    property string name
    property real size: 24
    property color color: "white"

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    Text {
        anchors.centerIn: parent
        text: root.name
        color: root.color
        font.family: AppTheme.iconFamily
        font.pixelSize: root.size
    }
}
