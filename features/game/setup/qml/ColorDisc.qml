import QtQuick
import Ludo.Theme
import Ludo.Setup

// Against the computer: the disc of one seat's colour; the chosen one is ringed in gold.
ChoiceTile {
    id: disc
    property int seat
    property SetupScreenState setup
    readonly property bool chosen: setup.playerColor === seat

    objectName: "color-disc-" + seat
    width: 66
    height: 66
    current: chosen
    focusMark.controlRadius: 12
    opacity: setup.starting ? 0.5 : 1
    Accessible.name: "Play as " + setup.colorName(seat)
    onTriggered: setup.chooseColor(seat)

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: "transparent"
        border.width: 3
        border.color: disc.chosen ? "#F2CB48" : "transparent"
    }
    DecoratedBox {
        anchors.fill: parent
        anchors.margins: 8 - margin
        radius: width / 2
        color: disc.setup.seatColor(disc.seat)
        borderWidth: 2
        borderColor: "white"
        shadows: [{ color: "#55000000", x: 0, y: 3, blur: 4 }]
    }
    Icon {
        anchors.centerIn: parent
        visible: disc.chosen
        name: "check"
        size: 30
    }
}
