import QtQuick
import QtQuick.Controls
import Ludo.Theme
import Ludo.Home.Sheets

// "How to play": five rule pages, leafed through with the chevrons.
ToyDialog {
    id: dialog
    objectName: "rules-dialog"
    property RulesDialogState rules: RulesDialogState {}

    title: "How to play"

    Column {
        id: body

        ToyHeading {
            objectName: "rules-title"
            width: body.width
            text: dialog.rules.title
        }
        Item { width: 1; height: 18 }
        Text {
            objectName: "rules-text"
            width: body.width
            text: dialog.rules.text
            color: "white"
            wrapMode: Text.WordWrap
            font.family: "Roboto"
            font.pixelSize: 15
            lineHeight: 1.5
        }
        Item { width: 1; height: 18 }
        Item {
            width: body.width
            height: 48

            IconButton {
                objectName: "rules-previous"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                enabled: dialog.rules.canGoBack
                glyph: "chevron_left"
                glyphSize: 32
                hint: "Previous rule"
                onClicked: dialog.rules.previous()
            }
            Text {
                objectName: "rules-counter"
                anchors.centerIn: parent
                text: dialog.rules.counter
                color: "white"
                font.family: "Roboto"
                font.pixelSize: 15
            }
            IconButton {
                objectName: "rules-next"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                enabled: dialog.rules.canGoOn
                glyph: "chevron_right"
                glyphSize: 32
                hint: "Next rule"
                onClicked: dialog.rules.next()
            }
        }
    }
}
