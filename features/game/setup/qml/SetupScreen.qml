import QtQuick
import QtQuick.Controls
import Ludo.Theme
import Ludo.Setup

// The page on which a new match is set up: players, colour or seats, rules, and "PLAY".
Item {
    id: page
    objectName: "setup-screen"
    property QtObject app
    property bool computer: true
    property string playerName: ""
    readonly property SetupScreenState setupState: screenState
    readonly property bool idle: !screenState.starting

    SetupScreenState {
        id: screenState
        app: page.app
        page: page
        computer: page.computer
        playerName: page.playerName
    }

    PlayBackdrop {
        anchors.fill: parent
        game: false

        Item {
            width: Math.min(480, parent.width)
            height: parent.height
            anchors.horizontalCenter: parent.horizontalCenter

            Item {
                id: titleRow
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.margins: 14
                height: 46

                ToyButton {
                    id: backButton
                    objectName: "setup-back"
                    anchors.left: parent.left
                    width: implicitWidth
                    height: 46
                    icon: "chevron_left"
                    color: "#579C20"
                    action: page.idle ? () => screenState.back() : null
                    Accessible.name: "Back"
                }
                Text {
                    objectName: "setup-title"
                    anchors.left: backButton.right
                    anchors.right: parent.right
                    anchors.rightMargin: 48
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    text: screenState.title
                    color: "white"
                    font.family: AppTheme.displayFamily
                    font.pixelSize: 16
                    font.weight: 800
                }
            }

            FitContent {
                anchors.top: titleRow.bottom
                anchors.bottom: playRow.top
                anchors.left: parent.left
                anchors.right: parent.right
                insets: 16

                Column {
                    spacing: 0

                    ToyPanel {
                        objectName: "setup-players-panel"
                        width: parent.width
                        insets: 14
                        Column {
                            spacing: 12
                            ToyHeading {
                                width: parent.width
                                text: "SELECT PLAYERS"
                            }
                            Row {
                                id: countRow
                                width: parent.width
                                readonly property real tileWidth: width / 3
                                Repeater {
                                    model: [2, 3, 4]
                                    ChoiceTile {
                                        objectName: "count-tile-" + modelData
                                        width: countRow.tileWidth
                                        height: countColumn.height
                                        active: page.idle
                                        current: screenState.count === modelData
                                        opacity: page.idle ? 1 : 0.5
                                        Accessible.name: modelData + " players"
                                        onTriggered: screenState.changeCount(modelData)

                                        Column {
                                            id: countColumn
                                            anchors.horizontalCenter: parent.horizontalCenter
                                            spacing: 4
                                            Rectangle {
                                                anchors.horizontalCenter: parent.horizontalCenter
                                                width: 54
                                                height: 54
                                                radius: 10
                                                color: "#34365D"
                                                border.width: 3
                                                border.color: screenState.count === modelData ? "#F2CB48" : "#858AC3"
                                                Icon {
                                                    anchors.centerIn: parent
                                                    visible: screenState.count === modelData
                                                    name: "check"
                                                    size: 43
                                                }
                                            }
                                            Text {
                                                anchors.horizontalCenter: parent.horizontalCenter
                                                text: modelData + "P"
                                                color: "white"
                                                font.family: AppTheme.displayFamily
                                                font.pixelSize: 24
                                                font.weight: 900
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }

                    Item { width: 1; height: 14 }

                    ToyPanel {
                        objectName: "setup-seats-panel"
                        width: parent.width
                        insets: 14
                        Column {
                            spacing: 12
                            ToyHeading {
                                width: parent.width
                                text: screenState.seatsHeading
                            }
                            Grid {
                                id: seatGrid
                                width: parent.width
                                columns: 2
                                columnSpacing: 10
                                rowSpacing: 10
                                readonly property real cellWidth: (width - columnSpacing) / 2
                                readonly property real cellHeight: cellWidth / (screenState.computer ? 2.2 : 1.7)
                                // Reading order: Green, Red on top, Yellow, Blue below, where
                                // their yards lie on the unturned board.
                                Repeater {
                                    model: [0, 1, 3, 2]
                                    Item {
                                        width: seatGrid.cellWidth
                                        height: seatGrid.cellHeight
                                        ColorDisc {
                                            anchors.centerIn: parent
                                            visible: screenState.computer
                                            seat: modelData
                                            setup: screenState
                                            active: page.idle && screenState.computer
                                        }
                                        SeatTile {
                                            anchors.fill: parent
                                            visible: !screenState.computer
                                            seat: modelData
                                            setup: screenState
                                            active: page.idle && !screenState.computer
                                        }
                                    }
                                }
                            }
                            Text {
                                visible: !screenState.computer
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                wrapMode: Text.WordWrap
                                text: "Tap a player: Human / Computer / Nothing"
                                color: "#E0E1F7"
                                font.family: AppTheme.displayFamily
                                font.pixelSize: 12
                            }
                        }
                    }

                    Item { width: 1; height: 12 }

                    ToyPanel {
                        objectName: "setup-mode-panel"
                        width: parent.width
                        insets: 14
                        Column {
                            spacing: 16
                            ToyHeading {
                                width: parent.width
                                text: "GAME MODE"
                            }
                            RulesetSelector {
                                width: parent.width
                                setup: screenState
                                active: page.idle
                            }
                        }
                    }
                }
            }

            Item {
                id: playRow
                anchors.bottom: parent.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                anchors.bottomMargin: 22
                height: 54 + 4

                ToyButton {
                    objectName: "setup-play"
                    anchors.bottom: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 180
                    height: 54
                    color: "#579C20"
                    label: screenState.playLabel
                    action: page.idle ? () => screenState.startPlay() : null
                }
            }
        }
    }
}
