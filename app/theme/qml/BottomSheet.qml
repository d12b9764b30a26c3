import QtQuick
import QtQuick.Controls
import Ludo.Theme

// A modal sheet that rises from the bottom edge, as tall as its content (taller content
// scrolls, and follows the keyboard focus). Close it with done(value) to hand the caller a result; a tap outside, dragging it
// down or Escape finish it with no result.
Popup {
    id: sheet
    default property alias content: column.data
    property var result
    // 0 while hidden, 1 when fully risen; the enter and exit transitions run it.
    property real rise: 0
    // How far the player has dragged the sheet down.
    property real dragOffset: 0

    signal finished(var result)

    // A press outside closes the popup only once it has settled: the second click of a double
    // click on the button that opened it lands outside and must not close it at once.
    property bool settled: false
    property Timer settling: Timer {
        interval: Math.max(Qt.styleHints.mouseDoubleClickInterval, 250)
        onTriggered: sheet.settled = true
    }

    function done(value) {
        result = value
        close()
    }

    parent: Overlay.overlay
    modal: true
    dim: true
    focus: true
    closePolicy: settled && opened ? Popup.CloseOnEscape | Popup.CloseOnPressOutside
                                   : Popup.CloseOnEscape
    padding: 0
    width: parent ? Math.min(parent.width, 640) : 360
    height: Math.min(frame.implicitHeight, parent ? parent.height - 48 : frame.implicitHeight)
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? parent.height - height : 0

    onAboutToShow: {
        result = undefined
        dragOffset = 0
        settled = false
        settling.restart()
    }
    onClosed: finished(result)

    enter: Transition {
        NumberAnimation { property: "rise"; from: 0; to: 1; duration: Motion.sheetRise; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "rise"; to: 0; duration: Motion.sheetFall; easing.type: Easing.InCubic }
    }

    background: Item {}

    contentItem: Item {
        id: frame
        objectName: "bottom-sheet-frame"
        implicitHeight: grip.height + column.implicitHeight + 12
        transform: Translate { y: (1 - sheet.rise) * sheet.height + sheet.dragOffset }

        Rectangle {
            anchors.fill: parent
            anchors.bottomMargin: -radius
            radius: 16
            color: AppTheme.glassTheme.bottomSheetBackground
        }

        Item {
            id: grip
            width: parent.width
            height: 22

            Rectangle {
                anchors.centerIn: parent
                width: 36
                height: 4
                radius: 2
                color: "white"
                opacity: 0.4
            }
        }

        Flickable {
            id: scroller
            objectName: "bottom-sheet-scroller"
            y: grip.height
            width: parent.width
            height: parent.height - y - 12
            contentWidth: width
            contentHeight: column.implicitHeight
            interactive: contentHeight > height
            boundsBehavior: Flickable.StopAtBounds
            clip: interactive

            Column {
                id: column
                objectName: "bottom-sheet-content"
                width: scroller.width
            }
        }

        // Tab may reach entries below the visible part of a tall sheet.
        FocusScroller {
            flickable: scroller
        }

        DragHandler {
            id: dragDown
            target: null
            yAxis.enabled: true
            xAxis.enabled: false
            // A scrolling list keeps its own drags.
            enabled: !scroller.interactive
            onTranslationChanged: sheet.dragOffset = Math.max(0, translation.y)
            onActiveChanged: {
                if (active) return
                if (sheet.dragOffset > Math.min(120, sheet.height / 3)) {
                    sheet.close()
                } else {
                    settle.restart()
                }
            }
        }

        NumberAnimation {
            id: settle
            target: sheet
            property: "dragOffset"
            to: 0
            duration: Motion.sheetSettle
            easing.type: Easing.OutCubic
        }
    }
}
