import QtQuick
import QtQuick.Controls
import Ludo.Theme
import Ludo.Home.Sheets

// The open-source licences, as a page of our own over whatever is open (the settings sheet
// lies in the window's overlay, so a page of the page stack would show beneath it). The About
// box heads it: the game's name and version.
Popup {
    id: page
    objectName: "license-page"
    property LicensePageState licenses: LicensePageState {}

    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 480
    height: parent ? parent.height : 480
    modal: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape

    background: PlayBackdrop {}

    contentItem: Item {
        Item {
            id: header
            width: parent.width
            height: 56

            IconButton {
                objectName: "license-back"
                x: 4
                anchors.verticalCenter: parent.verticalCenter
                glyph: "arrow_back"
                glyphSize: 24
                hint: "Back"
                onClicked: page.close()
            }
            Text {
                anchors.centerIn: parent
                text: "Licenses"
                color: AppTheme.glassTheme.appBarTitleColor
                font.family: AppTheme.displayFamily
                font.pixelSize: AppTheme.glassTheme.appBarTitleSize
                font.weight: AppTheme.glassTheme.appBarTitleWeight
                font.letterSpacing: AppTheme.glassTheme.appBarTitleLetterSpacing
            }
        }

        Flickable {
            id: scroller
            objectName: "license-list"
            anchors.top: header.bottom
            anchors.bottom: parent.bottom
            width: Math.min(parent.width, 640)
            anchors.horizontalCenter: parent.horizontalCenter
            contentHeight: list.implicitHeight + 40
            clip: true
            focus: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            // The keyboard scrolls the page like the wheel does.
            function scrollBy(dy) {
                contentY = Math.max(0, Math.min(contentHeight - height, contentY + dy))
            }
            Keys.onUpPressed: scrollBy(-40)
            Keys.onDownPressed: scrollBy(40)
            Keys.onPressed: (event) => {
                if (event.key === Qt.Key_PageUp) { scrollBy(-height * 0.9); event.accepted = true }
                else if (event.key === Qt.Key_PageDown || event.key === Qt.Key_Space) { scrollBy(height * 0.9); event.accepted = true }
                else if (event.key === Qt.Key_Home) { contentY = 0; event.accepted = true }
                else if (event.key === Qt.Key_End) { scrollBy(contentHeight); event.accepted = true }
            }

            Column {
                id: list
                x: 20
                y: 12
                width: scroller.width - 40
                spacing: 14

                GlassPanel {
                    objectName: "about-box"
                    width: list.width
                    Column {
                        spacing: 6
                        AssetImage {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 160
                            height: 80
                            asset: "assets/images/logo.png"
                            Accessible.role: Accessible.Graphic
                            Accessible.name: "Ludo Varnesia"
                        }
                        Text {
                            objectName: "about-name"
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: page.licenses.applicationName
                            color: "#F2CB48"
                            font.family: AppTheme.displayFamily
                            font.pixelSize: 26
                            font.weight: 900
                        }
                        Text {
                            objectName: "about-version"
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: "Version " + page.licenses.applicationVersion
                            color: "#E0E1F7"
                            font.family: "Roboto"
                            font.pixelSize: 14
                        }
                    }
                }

                Text {
                    objectName: "license-loading"
                    visible: page.licenses.loading
                    text: "Loading licenses…"
                    color: "#E0E1F7"
                    font.family: "Roboto"
                    font.pixelSize: 15
                }

                // Each licence on the solid dark card, not on the busy backdrop, in print that
                // reads at length.
                Repeater {
                    model: page.licenses.entries
                    delegate: GlassPanel {
                        required property var modelData
                        required property int index
                        objectName: "license-entry-" + index
                        width: list.width
                        insets: 16

                        Column {
                            spacing: 10
                            Text {
                                objectName: "license-title"
                                width: parent.width
                                wrapMode: Text.WordWrap
                                text: modelData.title
                                color: "#F2CB48"
                                font.family: AppTheme.displayFamily
                                font.pixelSize: 20
                                font.weight: 700
                            }
                            Text {
                                objectName: "license-text"
                                width: parent.width
                                wrapMode: Text.Wrap
                                text: modelData.text
                                textFormat: Text.PlainText
                                color: "#F4F5FC"
                                font.family: "Roboto"
                                font.pixelSize: 15
                                lineHeight: 1.3
                            }
                        }
                    }
                }
            }
        }
    }
}
