import QtQuick
import Ludo.Theme

// The keyboard focus ring: the gold of a focused text field, drawn a little outside the
// control's own outline so it reads on any face colour. Fills its parent.
Item {
    id: mark
    // The corner radius of the control it surrounds.
    property real controlRadius: 0
    property real outset: 4

    objectName: "focus-mark"
    anchors.fill: parent
    anchors.margins: -outset
    Accessible.ignored: true

    // A dark hairline under the gold keeps the ring visible on gold and yellow faces.
    Rectangle {
        anchors.fill: parent
        anchors.margins: -1
        radius: mark.controlRadius + mark.outset + 1
        color: "transparent"
        border.width: 1
        border.color: "#8A000000"
    }
    Rectangle {
        anchors.fill: parent
        radius: mark.controlRadius + mark.outset
        color: "transparent"
        border.width: AppTheme.glassTheme.fieldFocusedBorderWidth + 0.5
        border.color: AppTheme.glassTheme.fieldFocusedBorder
    }
}
