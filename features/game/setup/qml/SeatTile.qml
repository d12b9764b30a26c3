import QtQuick
import Ludo.Theme
import Ludo.Setup

// Local play: one seat's tile, showing who sits there; a tap moves it along Human, Computer,
// Nothing.
ChoiceTile {
    id: tile
    property int seat
    property SetupScreenState setup
    readonly property string word: setup.seatWords[seat]
    readonly property color seatColor: setup.seatColor(seat)

    objectName: "setup-seat-" + seat
    opacity: (word === "Nothing" ? 0.45 : 1) * (setup.starting ? 0.5 : 1)
    Accessible.name: setup.colorName(seat) + ", " + word
    Accessible.checkable: false
    focusMark.controlRadius: 8
    onTriggered: setup.cycleSeat(seat)

    DecoratedBox {
        anchors.fill: parent
        anchors.margins: -margin
        radius: 8
        borderWidth: 2
        borderColor: tile.seatColor
        gradientDirection: DecoratedBox.Diagonal
        gradient: [tile.seatColor, AppTheme.mixed(tile.seatColor, "black", 0.45)]
        shadows: [{ color: "#55000000", x: 0, y: 3, blur: 4 }]
    }

    FitContent {
        anchors.fill: parent
        insets: 4
        Column {
            spacing: 6
            Item {
                width: parent.width
                height: 48
                AssetImage {
                    anchors.fill: parent
                    visible: tile.word !== "Nothing"
                    asset: tile.word === "Computer" ? "assets/images/computer_mascot.png"
                                                    : "assets/images/human_mascot.png"
                }
                Icon {
                    anchors.centerIn: parent
                    visible: tile.word === "Nothing"
                    name: "remove_circle_outline"
                    size: 48
                    color: Qt.rgba(1, 1, 1, 0.7)
                }
            }
            Text {
                objectName: "setup-seat-word"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: tile.word
                color: "white"
                font.family: AppTheme.displayFamily
                font.pixelSize: 14
                font.weight: 800
            }
        }
    }
}
