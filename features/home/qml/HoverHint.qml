import QtQuick
import QtQuick.Controls

// The hover hint of a button: shown while the pointer rests on the button's parent.
HoverHandler {
    id: hover
    property string text

    readonly property ToolTip tip: ToolTip {
        parent: hover.parent
        visible: hover.hovered
        text: hover.text
        delay: 500
    }
}
