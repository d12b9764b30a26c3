import QtQuick
import QtQuick.Controls
import Ludo.Theme
import Ludo.SettingsDialog
import Ludo.Home.Sheets

// The profile and settings sheet. Closed with "register" when the player asks to register: the
// home screen opens the registration page only once the sheet has gone.
BottomSheet {
    id: sheet
    objectName: "profile-sheet"
    property ProfileSheetState sheetState

    onFinished: if (sheetState) sheetState.sheetClosed()

    FitContent {
        id: fit
        width: parent.width
        insets: 24

        Column {
            id: entries
            spacing: 2

            Text {
                text: "Profile & settings"
                color: "white"
                font.family: AppTheme.displayFamily
                font.pixelSize: 28
                font.weight: 700
                bottomPadding: 8
            }

            SheetEntry {
                objectName: "profile-register"
                width: entries.width
                glyph: "phone_iphone"
                text: "Register / sign in (optional)"
                subtitle: "Verify your phone for public leaderboards. Play freely as a guest."
                onClicked: sheet.done("register")
            }

            Repeater {
                model: sheet.sheetState ? sheet.sheetState.switchRows : []
                delegate: Item {
                    id: row
                    required property var modelData
                    objectName: "profile-" + modelData.key
                    width: entries.width
                    height: 52

                    Text {
                        x: 8
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.modelData.label
                        color: "white"
                        font.family: AppTheme.displayFamily
                        font.pixelSize: 18
                    }
                    SettingsSwitch {
                        objectName: "switch"
                        anchors.right: parent.right
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        width: 52
                        height: 30
                        checked: sheet.sheetState.values[row.modelData.key] === true
                        Accessible.name: row.modelData.label
                        // The switch shows the stored value; a press asks for the other one.
                        onClicked: sheet.sheetState.setSwitch(row.modelData.key, !checked)
                    }
                }
            }

            SheetEntry {
                objectName: "profile-privacy"
                width: entries.width
                glyph: "privacy_tip"
                text: "Privacy policy"
                onClicked: sheet.sheetState.showPrivacyPolicy(messages)
            }
            SheetEntry {
                objectName: "profile-ad-choices"
                width: entries.width
                glyph: "ads_click"
                text: "Advertising privacy choices"
            }
            SheetEntry {
                objectName: "profile-support"
                width: entries.width
                glyph: "help_outline"
                text: "Contact support"
            }
            SheetEntry {
                objectName: "profile-licenses"
                width: entries.width
                glyph: "description"
                text: "Open-source licenses"
                onClicked: licensePage.createObject(sheet, { parent: messages.Overlay.overlay }).open()
            }
        }
    }

    // Its own snack bar over the visible part of the sheet: the privacy message would be hidden
    // beneath the sheet on the window's, and could scroll away inside the sheet's content.
    SnackBarHost {
        id: messages
        objectName: "profile-sheet-messages"
        parent: sheet.contentItem
        anchors.fill: parent
        z: 10
    }

    Component {
        id: licensePage
        LicensePage {
            onClosed: destroy()
        }
    }
}
