import QtQuick
import QtQuick.Controls
import Ludo.Theme
import Ludo.Home.Sheets

// The customize sheet: Pearl for everyone, Aurora after a rewarded video.
BottomSheet {
    id: sheet
    objectName: "customize-sheet"
    property CustomizeSheetState sheetState

    onFinished: if (sheetState) sheetState.sheetClosed()

    FitContent {
        id: fit
        width: parent.width
        insets: 24

        Column {
            id: column

            Text {
                width: column.width
                wrapMode: Text.WordWrap
                text: "CUSTOMIZE YOUR GAME"
                color: "white"
                font.family: AppTheme.displayFamily
                font.pixelSize: 28
                font.weight: 700
            }
            Item { width: 1; height: 8 }
            Text {
                width: column.width
                wrapMode: Text.WordWrap
                text: "A different glow. The same fair dice."
                color: "#E0E1F7"
                font.family: AppTheme.displayFamily
                font.pixelSize: 16
            }
            Item { width: 1; height: 24 }

            SheetEntry {
                objectName: "customize-pearl"
                width: column.width
                glyph: "diamond"
                glyphSize: 36
                text: "Pearl glass"
                subtitle: "Included with every game"
                trailingGlyph: "check_circle"
                trailingColor: "#F2CB48"
                onClicked: sheet.sheetState.equipPearl()
            }
            SheetEntry {
                objectName: "customize-aurora"
                width: column.width
                interactive: false
                glyph: "diamond"
                glyphSize: 36
                glyphColor: "#F2CB48"
                text: "Aurora tokens"
                subtitle: "Watch a video to unlock this cosmetic"
                trailingGlyph: "play_circle_outline"
            }
            Item { width: 1; height: 12 }

            Button {
                objectName: "customize-unlock"
                width: column.width
                text: sheet.sheetState ? sheet.sheetState.unlockLabel : ""
                enabled: sheet.sheetState !== null && !sheet.sheetState.busy
                palette.button: "#F2CB48"
                palette.buttonText: "black"
                font.family: AppTheme.displayFamily
                font.pixelSize: 17
                onClicked: sheet.sheetState.unlock()
            }

            Button {
                objectName: "customize-check"
                visible: sheet.sheetState !== null && sheet.sheetState.canCheckUnlock
                anchors.horizontalCenter: parent.horizontalCenter
                flat: true
                text: "Check unlock"
                palette.windowText: "#F2CB48"
                font.family: AppTheme.displayFamily
                font.pixelSize: 16
                onClicked: sheet.sheetState.checkUnlock()
            }

            // Room for the longest outcome from the start: a status line that appears must not
            // grow the sheet upward and move the buttons away from the pointer.
            Item {
                width: column.width
                height: Math.max(status.implicitHeight, roomiest.implicitHeight)

                Text {
                    id: roomiest
                    width: parent.width
                    opacity: 0
                    Accessible.ignored: true
                    topPadding: status.topPadding
                    wrapMode: status.wrapMode
                    text: sheet.sheetState ? sheet.sheetState.roomiestStatus : ""
                    font: status.font
                }
                Text {
                    id: status
                    objectName: "customize-status"
                    visible: text.length > 0
                    topPadding: 12
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: sheet.sheetState ? sheet.sheetState.status : ""
                    color: "#E0E1F7"
                    font.family: "Roboto"
                    font.pixelSize: 14
                }
            }
        }
    }
}
