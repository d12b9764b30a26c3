import QtQuick
import QtQuick.Controls
import Ludo.Theme
import Ludo.SettingsDialog

// Every shared component on one page, for review and for the component tests. The quick
// settings dialog shows when `settingsModel` is given.
SnackBarHost {
    id: gallery
    objectName: "gallery"
    property PlaySettingsModel settingsModel
    width: 1080
    height: 800

    PlayBackdrop {
        anchors.fill: parent

        Column {
            x: 24
            y: 20
            width: 640
            spacing: 18

            ToyHeading {
                objectName: "gallery-heading"
                width: parent.width
                text: "LET THE GOOD TIMES ROLL"
            }

            Row {
                spacing: 14
                ToyButton { objectName: "gallery-play"; label: "Play"; color: "#149447"; height: 58; action: function() {} }
                ToyButton { label: "Records"; icon: "emoji_events"; color: "#C92F46"; height: 58; action: function() {} }
                ToyButton { icon: "settings"; color: "#2269CB"; height: 58; action: function() {} }
                ToyButton { image: "assets/images/computer_mascot.png"; icon: "settings"; label: "Computer"; color: "#E2AD16"; height: 58; action: function() {} }
                ToyButton { objectName: "gallery-disabled"; label: "Locked"; color: "#2269CB"; height: 58 }
            }

            Row {
                spacing: 14
                ToyButton { width: 150; label: "A very long label that shrinks"; color: "#149447"; height: 50; action: function() {} }
                ToyButton { image: "assets/images/human_mascot.png"; label: "You"; color: "#C92F46"; height: 50; action: function() {} }
                ToyButton { icon: "chevron_left"; color: "#5A4FB0"; height: 50; action: function() {} }
                ToyButton { icon: "chevron_right"; color: "#5A4FB0"; height: 50; action: function() {} }
            }

            Row {
                spacing: 18
                ToyPanel {
                    width: 311
                    height: 112
                    insets: 16
                    Column {
                        spacing: 6
                        Text { text: "Toy panel"; color: "#F2CB48"; font.pixelSize: 22; font.weight: 800 }
                        Text { text: "Seats, records and rules sit on these."; color: "white"; font.pixelSize: 16; width: parent.width; wrapMode: Text.WordWrap }
                    }
                }
                GlassPanel {
                    width: 311
                    height: 112
                    Column {
                        spacing: 6
                        Text { text: "Glass panel"; color: "#FFB800"; font.pixelSize: 22; font.weight: 800 }
                        Text { text: "Gold hairline, soft shadow."; color: "white"; font.pixelSize: 16 }
                    }
                }
            }

            Row {
                spacing: 18
                Repeater {
                    model: [false, true]
                    delegate: Column {
                        required property bool modelData
                        spacing: 4
                        Rectangle {
                            width: 196
                            height: 120
                            color: "transparent"
                            border.color: "#66FFFFFF"
                            PlayBackdrop { anchors.fill: parent; anchors.margins: 1; game: modelData }
                        }
                        Text { text: modelData ? "PlayBackdrop, game" : "PlayBackdrop"; color: "white"; font.pixelSize: 14 }
                    }
                }
                Column {
                    spacing: 4
                    Rectangle {
                        width: 196
                        height: 120
                        color: "#22000000"
                        border.color: "#66FFFFFF"
                        FitContent {
                            objectName: "gallery-fit"
                            anchors.fill: parent
                            insets: 8
                            Column {
                                spacing: 4
                                Repeater {
                                    model: 6
                                    Rectangle {
                                        required property int index
                                        width: parent.width
                                        height: 30
                                        radius: 6
                                        color: ["#149447", "#C92F46", "#2269CB", "#E2AD16", "#F2CB48", "#579C20"][index]
                                    }
                                }
                            }
                        }
                    }
                    Text { text: "FitContent, scaled to fit"; color: "white"; font.pixelSize: 14 }
                }
            }

            Row {
                spacing: 14
                Repeater {
                    model: ["settings", "chevron_left", "chevron_right", "close", "volume_up", "vibration",
                            "motion_photos_off", "manage_accounts", "emoji_events", "casino", "person", "smart_toy"]
                    delegate: Icon { required property string modelData; name: modelData; size: 32; color: "#F2CB48" }
                }
            }

            // The toolkit's own controls in the theme's style.
            Row {
                spacing: 14
                TextField { objectName: "gallery-field"; width: 220; placeholderText: "Your player name" }
                ComboBox { objectName: "gallery-combo"; width: 200; model: ["Normal game", "Safe zones"] }
                ToyButton {
                    objectName: "gallery-hint"
                    icon: "settings"; color: "#579C20"; height: 46; action: function() {}
                    ToolTip.visible: hovered
                    ToolTip.text: "Settings"
                }
            }

            Rectangle {
                width: 420
                height: 170
                color: "transparent"
                border.color: "#66FFFFFF"
                clip: true
                StackView {
                    id: pages
                    anchors.fill: parent
                    anchors.margins: 1
                    initialItem: PageShell { title: "Home" }
                    Component.onCompleted: push(shellPage)
                }
                Component {
                    id: shellPage
                    PageShell {
                        title: "Records"
                        Item {
                            Text { anchors.centerIn: parent; text: "PageShell body"; color: "white"; font.pixelSize: 18 }
                        }
                    }
                }
            }
        }
    }

    PlaySettingsDialog {
        objectName: "gallery-settings"
        model: gallery.settingsModel
        parent: gallery
        modal: false
        dim: false
        closePolicy: Popup.NoAutoClose
        x: gallery.width - width - 24
        y: 40
        visible: gallery.settingsModel !== null
    }

    // Once the page is shown: a snack bar for an item outside a window shows nothing.
    Timer {
        running: true
        interval: 0
        onTriggered: AppTheme.notifyError(gallery, "Bad state: A roll is not allowed now.")
    }
}
