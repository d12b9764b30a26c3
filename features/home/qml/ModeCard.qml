import QtQuick
import Ludo.Theme

// A mode card: the mode's picture over a button with its name. The whole card is one button,
// which acts only while `active`; until then its button shows disabled and taps do nothing.
Pressable {
    id: card
    property string label
    property string image
    property color color
    property bool compact: false
    property bool active: false
    signal triggered()

    width: 220
    height: panel.implicitHeight
    // Reachable by Tab before the restore has finished too: it is there, it just does not act.
    activeFocusOnTab: true
    focusMark.controlRadius: 15

    Accessible.role: Accessible.Button
    Accessible.name: "Play " + label

    onActivated: if (card.active) card.triggered()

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
}
