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

            ToolButton {
                id: previous
                objectName: "rules-previous"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                enabled: dialog.rules.canGoBack
                Accessible.name: "Previous rule"
                ToolTip.text: "Previous rule"
                ToolTip.visible: hovered
                ToolTip.delay: 500
                contentItem: Icon { name: "chevron_left"; size: 32; opacity: previous.enabled ? 1 : 0.38 }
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
            ToolButton {
                id: next
                objectName: "rules-next"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                enabled: dialog.rules.canGoOn
                Accessible.name: "Next rule"
                ToolTip.text: "Next rule"
                ToolTip.visible: hovered
                ToolTip.delay: 500
                contentItem: Icon { name: "chevron_right"; size: 32; opacity: next.enabled ? 1 : 0.38 }
                onClicked: dialog.rules.next()
            }
        }
    }
}
