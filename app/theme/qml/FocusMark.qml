import QtQuick
import Ludo.Theme

// The keyboard focus ring: the gold of a focused text field, drawn a little outside the
// control's own outline so it reads on any face colour. Fills its parent.
// It shows for the keyboard only: a press of the mouse, a finger or a pen anywhere hides it
// while the control keeps the focus, and the next key brings it back. Every ring of the game
// follows this one rule, so none outlives a switch to the pointer.
Item {
    id: mark
    // Whether the control it surrounds holds the active focus.
    property bool focused: false
    // The corner radius of the control it surrounds.
    property real controlRadius: 0
    property real outset: 4

    objectName: "focus-mark"
    // The modality is read first so that the singleton exists from the first ring made, not
    // from the first focused one: by then the key that moved the focus has already gone by.
    visible: InputModality.keyboard && mark.focused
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
