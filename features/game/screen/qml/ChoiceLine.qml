import QtQuick
import QtQuick.Controls
import Ludo.Theme

// One line of a choice sheet: an icon, a title and an optional subtitle; a tap (or Space and
// Enter when it has the focus) chooses it. The arrows step through the sheet's lines in order
// and stop at the first and the last; Tab and Shift+Tab go round them.
ItemDelegate {
    id: line
    property string glyph
    property color glyphColor: "white"
    property string title
    property string subtitle
    readonly property bool choiceLine: true

    function step(by, round) {
        const lines = []
        for (let i = 0; i < parent.children.length; ++i) {
            const item = parent.children[i]
            if (item.choiceLine === true && item.visible)
                lines.push(item)
        }
        const at = lines.indexOf(line)
        const to = round ? (at + by + lines.length) % lines.length
                         : Math.max(0, Math.min(lines.length - 1, at + by))
        const next = lines[to]
        if (next)
            next.forceActiveFocus(Qt.TabFocusReason)
    }

    width: parent ? parent.width : implicitWidth
    height: subtitle.length > 0 ? 64 : 52
    leftPadding: 20
    rightPadding: 20
    Accessible.name: subtitle.length > 0 ? title + ", " + subtitle : title
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    Keys.onDownPressed: step(1, false)
    Keys.onUpPressed: step(-1, false)
    // The sheet's own order, not the window's chain, which also visits the sheet behind.
    Keys.onTabPressed: step(1, true)
    Keys.onBacktabPressed: step(-1, true)

    background: Rectangle {
        color: "white"
        // The tint of a focused line comes and goes with its ring.
        opacity: line.pressed ? 0.18 : ring.visible || line.hovered ? 0.08 : 0
    }

    contentItem: Row {
        spacing: 20

        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: line.glyph
            color: line.glyphColor
            size: 24
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            Text {
                text: line.title
                color: "white"
                font.family: AppTheme.displayFamily
                font.pixelSize: 17
            }
            Text {
                visible: line.subtitle.length > 0
                text: line.subtitle
                color: Qt.rgba(1, 1, 1, 0.7)
                font.family: "Roboto"
                font.pixelSize: 14
            }
        }
    }

    // Inside the line: the sheet's edges would cut a ring drawn outside it.
    FocusMark {
        id: ring
        objectName: "choice-focus-mark"
        z: 1
        focused: line.activeFocus
        controlRadius: 11
        outset: -3
    }
}
