import QtQuick
import QtQuick.Controls
import Ludo.Theme
import Ludo.Rendering
import Ludo.GameScreen

// The page on which a match is played: seat panels around the board, the banked dice, the
// error line and the bar. Everything it shows and does comes from its GameScreenState.
FocusScope {
    id: page
    objectName: "game-screen"
    focus: true
    // The provider container holding the match controller and the store.
    property QtObject scope
    property QtObject adService
    readonly property GameScreenState state: screen

    GameScreenState {
        id: screen
        objectName: "game-screen-state"
        page: page
        scope: page.scope
        adService: page.adService
    }

    PlayBackdrop {
        anchors.fill: parent
        game: true

        Item {
            id: column
            objectName: "game-column"
            visible: screen.hasState
            width: Math.min(960, parent.width)
            height: parent.height
            anchors.horizontalCenter: parent.horizontalCenter

            Item {
                id: boardArea
                objectName: "board-area"
                anchors.top: parent.top
                anchors.bottom: errorLine.top
                width: parent.width

                // The layout follows the bank and the seats as well as the size.
                readonly property boardLayout lay: screen.layoutFor(width, height,
                                                                    screen.bankedDice,
                                                                    screen.cornerPresent)

                Item {
                    id: arrangement
                    objectName: "board-arrangement"
                    width: boardArea.lay.width
                    height: boardArea.lay.height
                    anchors.centerIn: parent
                    scale: boardArea.lay.scale

                    Repeater {
                        model: 4

                        SeatPanel {
                            required property int index
                            corner: index
                            info: screen.corners[index]
                            beside: boardArea.lay.landscape
                            game: screen
                            x: boardArea.lay.panels[index].x
                            y: boardArea.lay.panels[index].y
                            width: boardArea.lay.panels[index].width
                            height: boardArea.lay.panels[index].height
                        }
                    }

                    BankedDiceRow {
                        game: screen
                        x: boardArea.lay.bankRect.x
                        y: boardArea.lay.bankRect.y
                        width: boardArea.lay.bankRect.width
                        height: boardArea.lay.bankRect.height
                    }

                    Item {
                        id: boardStack
                        objectName: "board-stack"
                        x: boardArea.lay.boardRect.x
                        y: boardArea.lay.boardRect.y
                        width: boardArea.lay.boardRect.width
                        height: boardArea.lay.boardRect.height

                        OriginalBoard {
                            id: board
                            objectName: "board"
                            anchors.fill: parent
                            state: screen.drawnState
                            movableTokens: screen.movableTokens
                            skin: screen.skin
                            hop: screen.hop
                            acceptsTokens: screen.tokensEnabled
                            reduceMotion: screen.reduceMotion
                            onTokenTapped: token => screen.tapToken(token)

                            // The keyboard's way to the tokens: Space or Enter on the board
                            // offers the tokens that may move.
                            // Qt refuses to take this from the item that holds the focus; it drops once the focus moves.
                            activeFocusOnTab: screen.bankTapEnabled || activeFocus
                            Accessible.role: Accessible.Button
                            Accessible.name: "Board, choose a token"
                            Keys.onSpacePressed: screen.tapBank()
                            Keys.onReturnPressed: screen.tapBank()
                            Keys.onEnterPressed: screen.tapBank()

                            FocusMark {
                                objectName: "board-focus-mark"
                                focused: board.activeFocus
                                controlRadius: 4
                                outset: 0
                            }
                        }

                        Rectangle {
                            objectName: "status-overlay"
                            anchors.fill: parent
                            visible: screen.status !== GameScreenState.None
                            color: "#8A000000"

                            // Taps stay on the overlay instead of reaching the board.
                            MouseArea {
                                anchors.fill: parent
                            }

                            StatusPanel {
                                anchors.fill: parent
                                game: screen
                            }
                        }

                        BoardCelebration {
                            objectName: "celebration"
                            anchors.fill: parent
                            event: screen.celebration
                            reduceMotion: screen.reduceMotion
                        }
                    }
                }
            }

            Text {
                id: errorLine
                objectName: "game-error"
                anchors.bottom: offline.top
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width - 16
                visible: screen.error !== ""
                height: visible ? implicitHeight + 16 : 0
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: screen.error
                color: "#FFAB40"
                font.family: "Roboto"
                font.pixelSize: 14
            }

            Button {
                id: offline
                objectName: "continue-offline"
                anchors.bottom: bar.top
                anchors.horizontalCenter: parent.horizontalCenter
                visible: screen.offlineOffered
                height: visible ? implicitHeight : 0
                flat: true
                text: "Continue offline without rankings"
                onClicked: screen.pressContinueOffline()
                contentItem: Text {
                    text: offline.text
                    color: "white"
                    font.family: AppTheme.displayFamily
                    font.pixelSize: 15
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }

            GameBar {
                id: bar
                anchors.bottom: parent.bottom
                width: parent.width
                game: screen
            }
        }
    }
}
