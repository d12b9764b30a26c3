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
        id: heading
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

    // A long bank offers thousands of moves: the list builds only the lines in sight. It is as
    // tall as its lines up to the room the sheet has under the heading (the sheet stops 48 below
    // the window's top and keeps 34 for its grip and bottom edge), and scrolls within that.
    // The list walks the keyboard focus through the lines itself, since it alone knows the lines
    // that are not built; its current line is the focused one, which it keeps built.
    ListView {
        id: list
        objectName: "move-list"
        width: parent.width
        height: Math.min(list.contentHeight,
                         Math.max(heading.height, (sheet.parent ? sheet.parent.height : 0) - 48 - 34 - heading.height))
        clip: true
        focus: true
        boundsBehavior: Flickable.StopAtBounds
        model: sheet.lines

        // The line is brought into view before it takes the focus, so that the focus finds it
        // in place.
        function walk(by, round) {
            const last = list.count - 1
            const to = round ? (list.currentIndex + by + list.count) % list.count
                             : Math.max(0, Math.min(last, list.currentIndex + by))
            list.positionViewAtIndex(to, ListView.Contain)
            list.currentIndex = to
        }

        Keys.onDownPressed: walk(1, false)
        Keys.onUpPressed: walk(-1, false)
        Keys.onTabPressed: walk(1, true)
        Keys.onBacktabPressed: walk(-1, true)
        Keys.onReturnPressed: sheet.done(list.currentIndex)
        Keys.onEnterPressed: sheet.done(list.currentIndex)

        // A drag over the lines scrolls them. The sheet's own drag, which pulls a sheet down to
        // close it, would take the drag first: its content does not scroll, the list inside does.
        DragHandler {
            id: dragLines
            property real startY: 0
            target: null
            xAxis.enabled: false
            onActiveChanged: if (active) startY = list.contentY
            onTranslationChanged: {
                if (active)
                    list.contentY = Math.max(0, Math.min(list.contentHeight - list.height,
                                                         startY - translation.y))
            }
        }

        delegate: ChoiceLine {
            required property var modelData
            required property int index
            objectName: "move-line-" + index
            // The line's own keys would step only through the lines that are built.
            Keys.enabled: false
            glyph: "route"
            glyphColor: "#F2CB48"
            title: modelData.title
            subtitle: modelData.subtitle
            onClicked: sheet.done(index)
        }
    }

    // The focused line shows whole with its ring, also when a key brings it in from afar.
    FocusScroller {
        flickable: list
    }
}
