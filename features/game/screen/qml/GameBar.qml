import QtQuick
import QtQuick.Controls
import Ludo.Theme
import Ludo.GameScreen

// The row under the board: save-and-leave, the kind of match, and the settings gear.
Item {
    id: bar
    objectName: "game-bar"
    property GameScreenState game

    implicitHeight: 4 + 46 + 15
    height: implicitHeight

    ToyButton {
        id: back
        objectName: "game-back"
        x: 14
        y: 4
        height: 46
        width: implicitWidth
        icon: "chevron_left"
        color: "#579C20"
        action: bar.game && bar.game.barEnabled ? function() { bar.game.pressBack() } : null
        Accessible.name: "Save and leave"

        HoverHandler { id: backHover }
        ToolTip.visible: backHover.hovered
        ToolTip.text: "Save and leave"
        ToolTip.delay: 500
    }

    Column {
        anchors.left: back.right
        anchors.leftMargin: 12
        anchors.right: gear.left
        anchors.rightMargin: 12
        anchors.verticalCenter: back.verticalCenter

        Text {
            objectName: "game-mode"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: bar.game ? bar.game.modeLabel : ""
            color: "white"
            font.family: AppTheme.displayFamily
            font.pixelSize: 13
            font.weight: 600
        }
        Text {
            objectName: "game-rules"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: bar.game ? bar.game.rulesLabel : ""
            color: Qt.rgba(1, 1, 1, 0.7)
            font.family: AppTheme.displayFamily
            font.pixelSize: 10
        }
    }

    ToyButton {
        id: gear
        objectName: "game-settings"
        anchors.right: parent.right
        anchors.rightMargin: 14
        y: 4
        height: 46
        width: implicitWidth
        icon: "settings"
        color: "#579C20"
        action: bar.game && bar.game.barEnabled ? function() { bar.game.pressSettings() } : null
        Accessible.name: "Settings"

        HoverHandler { id: gearHover }
        ToolTip.visible: gearHover.hovered
        ToolTip.text: "Settings"
        ToolTip.delay: 500
    }
}
