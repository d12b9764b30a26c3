import QtQuick
import Ludo.Theme

// "Leave Game?": YES closes with "menu", NO with "continue"; closing it otherwise gives none.
ToyDialog {
    id: dialog
    objectName: "leave-dialog"
    title: "Leave Game?"

    Column {
        spacing: 0

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "Your game will be saved so you can continue later."
            color: "white"
            font.family: AppTheme.displayFamily
            font.pixelSize: 17
        }
        Item { width: 1; height: 24 }
        Row {
            id: answers
            width: parent.width
            readonly property real gap: Math.max(0, (width - yes.width - no.width) / 3)
            leftPadding: gap
            spacing: gap

            ToyButton {
                id: yes
                objectName: "leave-yes"
                height: 54
                width: implicitWidth
                color: "#D35757"
                label: "YES"
                action: function() { dialog.done("menu") }
            }
            ToyButton {
                id: no
                objectName: "leave-no"
                height: 54
                width: implicitWidth
                color: "#579C20"
                label: "NO"
                action: function() { dialog.done("continue") }
            }
        }
        Item { width: 1; height: 8 }
    }
}
