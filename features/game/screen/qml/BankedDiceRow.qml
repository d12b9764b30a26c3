import QtQuick
import Ludo.Theme
import Ludo.Rendering
import Ludo.GameScreen

// The dice banked by the seat to move, shown while two or more wait to be spent. A die new to
// the row grows into place; a tap on any of them offers the tokens that may move.
Item {
    id: row
    objectName: "roll-bank"
    property GameScreenState game

    clip: true

    Row {
        id: dice
        anchors.centerIn: parent
        scale: Math.min(1, row.width / Math.max(1, implicitWidth))

        Repeater {
            model: row.game ? row.game.bankDice : null

            delegate: Item {
                id: slot
                required property string dieKey
                required property int dieValue
                required property color dieColor
                required property string dieLabel
                objectName: dieKey
                width: 34 + 8
                height: 48
                // Qt refuses to take this from the item that holds the focus; it drops once the focus moves.
                activeFocusOnTab: row.game.bankTapEnabled || activeFocus
                Accessible.role: row.game.bankTapEnabled ? Accessible.Button : Accessible.StaticText
                Accessible.name: dieLabel
                Accessible.onPressAction: row.game.tapBank()
                Keys.onSpacePressed: row.game.tapBank()
                Keys.onReturnPressed: row.game.tapBank()
                Keys.onEnterPressed: row.game.tapBank()

                DiceWidget {
                    id: die
                    anchors.centerIn: parent
                    width: 34
                    height: 34
                    size: 34
                    value: slot.dieValue
                    color: slot.dieColor
                    enabled: false
                    rolling: false
                    reduceMotion: row.game.reduceMotion
                    scale: 0.7
                }

                NumberAnimation {
                    id: grow
                    target: die
                    property: "scale"
                    from: 0.7
                    to: 1
                    duration: row.game.bankGrowMs
                    easing.type: Easing.Linear
                }
                Component.onCompleted: {
                    if (grow.duration > 0)
                        grow.start()
                    else
                        die.scale = 1
                }

                MouseArea {
                    anchors.fill: parent
                    enabled: row.game.bankTapEnabled
                    onClicked: row.game.tapBank()
                }

                // Inside the slot: the row clips whatever reaches beyond its 48 px.
                FocusMark {
                    objectName: "bank-focus-mark"
                    focused: slot.activeFocus
                    controlRadius: 10
                    outset: -2
                }
            }
        }
    }
}
