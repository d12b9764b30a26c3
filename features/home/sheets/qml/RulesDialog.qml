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

    component RulePage: Column {
        property alias title: heading.text
        property alias text: words.text
        // A page laid out only to be measured: unseen, unnamed and silent.
        property bool measuring: false
        ToyHeading {
            id: heading
            objectName: parent.measuring ? "" : "rules-title"
            width: parent.width
            Accessible.ignored: parent.measuring
        }
        Item { width: 1; height: 18 }
        Text {
            id: words
            objectName: parent.measuring ? "" : "rules-text"
            Accessible.ignored: parent.measuring
            width: parent.width
            color: "white"
            wrapMode: Text.WordWrap
            font.family: "Roboto"
            font.pixelSize: 15
            lineHeight: 1.5
        }
    }

    Column {
        id: body

        // The page shown lies over all five pages laid out unseen, so the dialog keeps the height
        // of the tallest page and the chevrons stay under the pointer while leafing.
        Item {
            width: body.width
            implicitHeight: Math.max(allPages.childrenRect.height, shown.implicitHeight)

            Item {
                id: allPages
                width: parent.width
                opacity: 0
                Repeater {
                    model: dialog.rules.pages
                    delegate: RulePage {
                        required property var modelData
                        width: allPages.width
                        title: modelData.title
                        text: modelData.text
                        measuring: true
                    }
                }
            }
            RulePage {
                id: shown
                width: parent.width
                title: dialog.rules.title
                text: dialog.rules.text
            }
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
