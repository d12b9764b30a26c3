import QtQuick
import Ludo.Theme

// A mode card: the mode's picture over a button with its name. The whole card is one button,
// which acts only while `active`; until then its button shows disabled and taps do nothing.
Item {
    id: card
    property string label
    property string image
    property color color
    property bool compact: false
    property bool active: false
    signal triggered()

    width: 220
    height: panel.implicitHeight
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: "Play " + label
    Accessible.onPressAction: card.press()

    function press() {
        if (card.active)
            card.triggered()
    }

    Keys.onSpacePressed: press()
    Keys.onReturnPressed: press()
    Keys.onEnterPressed: press()

    MouseArea {
        objectName: "mode-card-tap"
        anchors.fill: parent
        onClicked: card.press()
    }

    ToyPanel {
        id: panel
        anchors.fill: parent
        insets: 0

        Column {
            Item {
                width: parent.width
                height: (card.compact ? 100 : 125) + 6
                AssetImage {
                    objectName: "mode-card-image"
                    anchors.fill: parent
                    anchors.leftMargin: 18
                    anchors.rightMargin: 18
                    anchors.topMargin: 6
                    asset: card.image
                }
            }
            ToyButton {
                objectName: "mode-card-button"
                // The card is the one button the keyboard and assistive tools see.
                activeFocusOnTab: false
                Accessible.ignored: true
                width: card.width
                height: 43
                label: card.label
                color: card.color
                action: card.active ? () => card.triggered() : null
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        anchors.margins: -4
        radius: 16
        color: "transparent"
        border.color: "#F2CB48"
        border.width: 3
        visible: card.activeFocus
    }
}
