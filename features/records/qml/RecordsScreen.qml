import QtQuick
import QtQuick.Controls
import Ludo.Theme
import Ludo.Records

// The player's local records per ruleset, and the place of the public leaderboard.
PageShell {
    id: page
    objectName: "records-screen"
    property RecordsScreenState pageState
    readonly property bool leaderboard: pageState ? pageState.leaderboard : false

    title: "Your records"

    FitContent {
        insets: 18

        Column {
            id: column

            Row {
                objectName: "records-segments"
                width: column.width
                spacing: 8
                Repeater {
                    model: [{ text: "Personal", value: false }, { text: "Leaderboard", value: true }]
                    delegate: SegmentButton {
                        required property var modelData
                        objectName: modelData.value ? "records-leaderboard" : "records-personal"
                        width: (column.width - 8) / 2
                        text: modelData.text
                        checked: page.leaderboard === modelData.value
                        onClicked: {
                            page.pageState.leaderboard = modelData.value
                            checked = Qt.binding(function() { return page.leaderboard === modelData.value })
                        }
                    }
                }
            }
            Item { width: 1; height: 12 }

            // The leaderboard tab hides the heading and swaps the panel below the drop-down, but
            // the heading keeps its room and the two panels share the height of the taller one:
            // the whole column keeps its size, so nothing above moves under the pointer.
            Text {
                objectName: "records-heading"
                opacity: page.leaderboard ? 0 : 1
                Accessible.ignored: page.leaderboard
                text: "PLAYER RECORDS"
                color: "white"
                font.family: AppTheme.displayFamily
                font.pixelSize: 25
                font.weight: 700
                font.letterSpacing: -1
            }
            Item { width: 1; height: 24 }

            ComboBox {
                objectName: "records-ruleset"
                width: column.width
                model: page.pageState ? page.pageState.rulesets : []
                textRole: "label"
                valueRole: "value"
                currentIndex: page.pageState ? (page.pageState.ruleset === "classic" ? 1 : 0) : 0
                Accessible.name: "Ruleset"
                onActivated: page.pageState.ruleset = currentValue
            }
            Item { width: 1; height: 20 }

            Item {
                width: column.width
                implicitHeight: Math.max(personalPanel.implicitHeight, leaderboardPanel.implicitHeight)

                GlassPanel {
                    id: personalPanel
                    objectName: "records-personal-panel"
                    opacity: page.leaderboard ? 0 : 1
                    enabled: !page.leaderboard
                    Accessible.ignored: page.leaderboard
                    width: column.width

                    Column {
                        spacing: 0
                        Text {
                            text: "PERSONAL • OFFLINE"
                            color: "#F2CB48"
                            font.family: AppTheme.displayFamily
                            font.pixelSize: 11
                            font.letterSpacing: 2
                        }
                        Item { width: 1; height: 18 }
                        Grid {
                            id: tiles
                            // As many tiles in a row as the width takes, wrapping onto further rows.
                            columns: Math.max(1, Math.floor((parent.width + columnSpacing) / (125 + columnSpacing)))
                            columnSpacing: 28
                            rowSpacing: 20
                            Repeater {
                                model: page.pageState ? page.pageState.tiles : []
                                delegate: Column {
                                    required property var modelData
                                    objectName: "records-tile-" + modelData.label
                                    width: 125
                                    // A long count or time shrinks to its tile rather than
                                    // running under the next one.
                                    Text {
                                        objectName: "value"
                                        width: parent.width
                                        text: modelData.value
                                        color: "white"
                                        font.family: AppTheme.displayFamily
                                        font.pixelSize: 25
                                        font.weight: 700
                                        fontSizeMode: Text.HorizontalFit
                                        minimumPixelSize: 8
                                        verticalAlignment: Text.AlignBottom
                                    }
                                    Text {
                                        objectName: "label"
                                        text: modelData.label
                                        color: "#E0E1F7"
                                        font.family: AppTheme.displayFamily
                                        font.pixelSize: 12
                                    }
                                }
                            }
                        }
                        Item { width: 1; height: 18 }
                        Text {
                            width: parent.width
                            wrapMode: Text.WordWrap
                            text: "Single-player local records. These results are not submitted to the verified leaderboard."
                            color: "#E0E1F7"
                            font.family: AppTheme.displayFamily
                            font.pixelSize: 12
                        }
                    }
                }

                Column {
                    id: leaderboardPanel
                    objectName: "records-leaderboard-panel"
                    opacity: page.leaderboard ? 1 : 0
                    enabled: page.leaderboard
                    Accessible.ignored: !page.leaderboard
                    width: column.width

                    Text {
                        text: "Verified leaderboard"
                        color: "white"
                        font.family: AppTheme.displayFamily
                        font.pixelSize: 25
                        font.weight: 700
                    }
                    Item { width: 1; height: 12 }
                    ComboBox {
                        objectName: "records-metric"
                        width: column.width
                        model: page.pageState ? page.pageState.metrics : []
                        textRole: "label"
                        valueRole: "value"
                        currentIndex: {
                            const all = page.pageState ? page.pageState.metrics : []
                            for (let i = 0; i < all.length; ++i)
                                if (all[i].value === page.pageState.metric) return i
                            return 0
                        }
                        Accessible.name: "Leaderboard metric"
                            onActivated: page.pageState.metric = currentValue
                    }
                    Item { width: 1; height: 24 }
                    Text {
                        objectName: "records-leaderboard-hint"
                        width: column.width
                        wrapMode: Text.WordWrap
                        text: "Register optionally in Settings to join public leaderboards. Your guest records stay on this device."
                        color: "#E0E1F7"
                        font.family: AppTheme.displayFamily
                        font.pixelSize: 15
                    }
                    Item { width: 1; height: 24 }
                }
            }
        }
    }
}
