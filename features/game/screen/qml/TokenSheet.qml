import QtQuick
import Ludo.Theme
import Ludo.GameScreen

// "Choose your token": one line per token that may move; the result is the token's index.
BottomSheet {
    id: sheet
    objectName: "token-sheet"
    // Maps with "token" and "title", tokens ascending.
    property var lines: []

    Text {
        x: 20
        width: parent.width - 40
        height: 48
        verticalAlignment: Text.AlignVCenter
        text: "Choose your token"
        color: "white"
        font.family: AppTheme.displayFamily
        font.pixelSize: 24
        font.weight: 700
    }

    Repeater {
        model: sheet.lines

        ChoiceLine {
            required property var modelData
            required property int index
            objectName: "token-line-" + modelData.token
            focus: index === 0
            glyph: "circle"
            title: modelData.title
            onClicked: sheet.done(modelData.token)
        }
    }
}
