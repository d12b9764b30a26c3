import QtQuick
import Ludo.Theme
import Ludo.GameScreen

// "Choose your move": one line per move; the result is the index of the chosen line.
BottomSheet {
    id: sheet
    objectName: "move-sheet"
    // Maps with "title" and "subtitle", in the order of the moves.
    property var lines: []

    Text {
        x: 20
        width: parent.width - 40
        height: 48
        verticalAlignment: Text.AlignVCenter
        text: "Choose your move"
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
            objectName: "move-line-" + index
            focus: index === 0
            glyph: "route"
            glyphColor: "#F2CB48"
            title: modelData.title
            subtitle: modelData.subtitle
            onClicked: sheet.done(index)
        }
    }
}
