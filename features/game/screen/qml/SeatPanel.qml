import QtQuick
import Ludo.Theme
import Ludo.Rendering
import Ludo.GameScreen

// The panel of the seat shown at one corner: its die while it is to move (else its mascot)
// and its captures and losses. An empty space for a seat that is not in the match.
Item {
    id: panel
    property int corner: 0
    property var info: ({ present: false })
    // A side column of the wide layout; otherwise half of a row of the tall one.
    property bool beside: false
    property GameScreenState game

    readonly property bool present: info && info.present === true
    readonly property bool rightCorner: corner === 1 || corner === 2
    objectName: present ? info.key : "absent-seat-" + corner

    Component {
        id: dieBadge

        Item {
            id: dieHolder
            objectName: "seat-die"
            implicitWidth: 56
            implicitHeight: 56
            // Qt refuses to take this from the item that holds the focus; it drops once the focus moves.
            activeFocusOnTab: panel.info.dieEnabled || activeFocus
            Accessible.role: panel.info.dieEnabled ? Accessible.Button : Accessible.StaticText
            Accessible.name: panel.info.dieLabel
            Accessible.onPressAction: panel.game.tapDie()
            Keys.onSpacePressed: panel.game.tapDie()
            Keys.onReturnPressed: panel.game.tapDie()
            Keys.onEnterPressed: panel.game.tapDie()

            DiceWidget {
                objectName: "seat-dice-widget"
                anchors.centerIn: parent
                width: 48
                height: 48
                size: 48
                value: panel.info.dieValue
                color: panel.info.color
                enabled: panel.info.dieEnabled
                rolling: panel.info.dieRolling
                reduceMotion: panel.game ? panel.game.reduceMotion : false
                onTapped: panel.game.tapDie()
            }

            FocusMark {
                objectName: "die-focus-mark"
                focused: dieHolder.activeFocus
                controlRadius: 10
            }

            Component.onCompleted: panel.game.dieShown(dieHolder, panel.info.bot !== true)
        }
    }

    Component {
        id: mascotBadge

        Item {
            objectName: "seat-mascot"
            implicitWidth: 56
            implicitHeight: 56

            Rectangle {
                anchors.fill: parent
                anchors.margins: 3
                radius: 10
                color: Qt.rgba(panel.info.color.r, panel.info.color.g, panel.info.color.b, 0.25)
                border.width: 3
                border.color: panel.info.color

                AssetImage {
                    anchors.fill: parent
                    anchors.margins: 3
                    asset: panel.info.bot ? "assets/images/computer_mascot.png"
                                          : "assets/images/human_mascot.png"
                }
            }
        }
    }

    Component {
        id: counters

        Column {
            objectName: "seat-counters"
            spacing: 2

            Row {
                spacing: 0
                BowArrowIcon {
                    width: 14
                    height: 14
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    objectName: "seat-kills"
                    anchors.verticalCenter: parent.verticalCenter
                    text: " " + panel.info.kills
                    color: "white"
                    font.family: "Roboto"
                    font.pixelSize: 11
                    lineHeight: 1.2
                }
            }
            Row {
                Icon {
                    name: "heart_broken"
                    size: 14
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    objectName: "seat-deaths"
                    anchors.verticalCenter: parent.verticalCenter
                    text: " " + panel.info.deaths
                    color: "white"
                    font.family: "Roboto"
                    font.pixelSize: 11
                    lineHeight: 1.2
                }
            }
        }
    }

    // Beside the board: the badge above the counters, in a column 66 wide.
    Column {
        visible: panel.present && panel.beside
        anchors.centerIn: parent
        width: 66
        spacing: 4

        Loader {
            anchors.horizontalCenter: parent.horizontalCenter
            active: panel.present && panel.beside
            sourceComponent: panel.info.showsDie ? dieBadge : mascotBadge
        }
        Loader {
            anchors.horizontalCenter: parent.horizontalCenter
            active: panel.present && panel.beside
            sourceComponent: counters
        }
    }

    // In a row: counters outside, badge towards the middle of the board's edge.
    Row {
        visible: panel.present && !panel.beside
        anchors.centerIn: parent
        spacing: 6
        layoutDirection: panel.rightCorner ? Qt.RightToLeft : Qt.LeftToRight

        Loader {
            anchors.verticalCenter: parent.verticalCenter
            active: panel.present && !panel.beside
            sourceComponent: counters
        }
        Loader {
            anchors.verticalCenter: parent.verticalCenter
            active: panel.present && !panel.beside
            sourceComponent: panel.info.showsDie ? dieBadge : mascotBadge
        }
    }
}
