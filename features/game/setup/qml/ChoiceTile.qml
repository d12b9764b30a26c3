import QtQuick

// A tappable tile of the setup page: one button for the pointer and the keyboard (Space or
// Enter), with a gold ring while it has the keyboard focus.
Item {
    id: tile
    property bool active: true
    property bool current: false
    signal triggered()

    activeFocusOnTab: active
    Accessible.role: Accessible.Button
    Accessible.checkable: true
    Accessible.checked: current
    Accessible.onPressAction: press()

    function press() {
        if (tile.active)
            tile.triggered()
    }

    Keys.onSpacePressed: press()
    Keys.onReturnPressed: press()
    Keys.onEnterPressed: press()

    MouseArea {
        anchors.fill: parent
        enabled: tile.active
        onClicked: tile.press()
    }

    Rectangle {
        z: 10
        anchors.fill: parent
        anchors.margins: -3
        radius: 12
        color: "transparent"
        border.color: "white"
        border.width: 2
        visible: tile.activeFocus
    }
}
