import QtQuick
import Ludo.Theme
import Ludo.Rendering
import Ludo.GameScreen

// What lies over the board of a paused or a finished match.
FitContent {
    id: holder
    property GameScreenState game
    insets: 16

    Loader {
        sourceComponent: holder.game && holder.game.status === GameScreenState.Paused ? pausedPanel
                       : holder.game && holder.game.status === GameScreenState.Finished
                         ? finishedPanel : null
    }

    Component {
        id: pausedPanel

        Column {
            objectName: "paused-panel"
            spacing: 0

            Icon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "pause_circle_outline"
                size: 38
            }
            Item { width: 1; height: 10 }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Game paused"
                color: "white"
                font.family: AppTheme.displayFamily
                font.pixelSize: 19
            }
            Item { width: 1; height: 16 }
            ToyButton {
                objectName: "resume-game"
                anchors.horizontalCenter: parent.horizontalCenter
                height: 48
                width: implicitWidth
                color: "#579C20"
                label: holder.game.resumeLabel
                action: holder.game.resumeEnabled ? function() { holder.game.pressResume() } : null
            }
        }
    }

    Component {
        id: finishedPanel

        Column {
            id: finished
            objectName: "finished-panel"
            spacing: 0

            WinnerTrophy {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 100
                height: 100
            }
            Item { width: 1; height: 8 }
            Text {
                objectName: "winner-title"
                width: finished.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: holder.game.winnerTitle
                color: "#F2CB48"
                font.family: AppTheme.displayFamily
                font.pixelSize: 24
                font.weight: 900
            }
            Text {
                objectName: "ranking-line"
                width: finished.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: holder.game.rankingLine
                color: "white"
                font.family: AppTheme.displayFamily
                font.pixelSize: 15
            }
            Item { width: 1; height: 8 }
            Flow {
                id: buttons
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(finished.width, playAgain.width + home.width + spacing)
                spacing: 10

                ToyButton {
                    id: playAgain
                    objectName: "play-again"
                    height: 44
                    width: implicitWidth
                    color: "#579C20"
                    label: holder.game.playAgainLabel
                    action: holder.game.playAgainEnabled ? function() { holder.game.pressPlayAgain() } : null
                }
                ToyButton {
                    id: home
                    objectName: "game-home"
                    height: 44
                    width: implicitWidth
                    color: "#579C20"
                    label: "HOME"
                    action: holder.game.homeEnabled ? function() { holder.game.pressHome() } : null
                }
            }
        }
    }
}
