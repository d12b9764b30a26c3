import QtQuick
import QtQuick.Controls
import Ludo.Theme
import Ludo.Home

// The first page: the player's name between the profile and settings buttons, the logo, the
// two mode cards, the way back into the last match, and the rules, records and customize row.
Item {
    id: home
    objectName: "home-screen"
    property QtObject app
    readonly property HomeScreenState homeState: homeState

    HomeScreenState {
        id: homeState
        app: home.app
        page: home
    }

    // Back on top after a page closed: the name or the match may have changed meanwhile.
    StackView.onActivated: homeState.refresh()

    PlayBackdrop {
        anchors.fill: parent
        game: false

        Item {
            width: Math.min(480, parent.width)
            height: parent.height
            anchors.horizontalCenter: parent.horizontalCenter

            Item {
                id: topRow
                objectName: "home-top-row"
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.topMargin: 14
                anchors.leftMargin: 18
                anchors.rightMargin: 18
                height: 46

                ToyButton {
                    id: profileButton
                    objectName: "home-profile"
                    anchors.left: parent.left
                    width: implicitWidth
                    height: 46
                    image: "assets/images/human_mascot.png"
                    color: "#579C20"
                    action: () => homeState.openProfile()
                    HoverHint { text: "Profile" }
                }

                Text {
                    objectName: "home-name"
                    anchors.left: profileButton.right
                    anchors.right: settingsButton.left
                    anchors.leftMargin: 8
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    text: homeState.name
                    color: "white"
                    font.family: AppTheme.displayFamily
                    font.pixelSize: 18
                    font.weight: Font.Bold
                }

                ToyButton {
                    id: settingsButton
                    objectName: "home-settings"
                    anchors.right: parent.right
                    width: implicitWidth
                    height: 46
                    icon: "settings"
                    color: "#579C20"
                    action: () => homeState.openQuickSettings()
                    HoverHint { text: "Settings" }
                }
            }

            Item {
                id: middle
                objectName: "home-middle"
                anchors.top: topRow.bottom
                anchors.bottom: utilityRow.top
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.topMargin: 6
                anchors.bottomMargin: 6
                readonly property bool compact: homeState.compact(height)

                FitContent {
                    anchors.fill: parent
                    anchors.leftMargin: 16
                    anchors.rightMargin: 16
                    anchors.topMargin: 8
                    anchors.bottomMargin: 8

                    Item {
                        id: content
                        implicitHeight: body.height * body.scale

                        // Laid out at least as wide as the cards need, then shrunk to the width.
                        Column {
                            id: body
                            readonly property real cardsWidth: middle.compact ? 2 * 220 + 14 : 220
                            width: Math.max(content.width, cardsWidth)
                            scale: content.width > 0 ? Math.min(1, content.width / width) : 1
                            transformOrigin: Item.Top
                            anchors.horizontalCenter: parent.horizontalCenter

                            AssetImage {
                                objectName: "home-logo"
                                width: parent.width
                                height: middle.compact ? 95 : 115
                                asset: "assets/images/logo.png"
                                Accessible.role: Accessible.Graphic
                                Accessible.name: "Ludo Varnesia"
                            }
                            Item { width: 1; height: 16 }

                            Grid {
                                objectName: "home-cards"
                                anchors.horizontalCenter: parent.horizontalCenter
                                columns: middle.compact ? 2 : 1
                                columnSpacing: 14
                                rowSpacing: 20

                                ModeCard {
                                    objectName: "mode-card-computer"
                                    label: "Computer"
                                    image: "assets/images/computer_mascot.png"
                                    color: "#579C20"
                                    compact: middle.compact
                                    active: homeState.ready
                                    onTriggered: homeState.chooseMode(true)
                                }
                                ModeCard {
                                    objectName: "mode-card-local"
                                    label: "Local"
                                    image: "assets/images/local_friends.png"
                                    color: "#8025A6"
                                    compact: middle.compact
                                    active: homeState.ready
                                    onTriggered: homeState.chooseMode(false)
                                }
                            }

                            Item { width: 1; height: 14 }
                            Text {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: "Play online or offline"
                                color: Qt.rgba(1, 1, 1, 0.7)
                                font.family: "Roboto"
                                font.pixelSize: 12
                            }

                            Item {
                                width: 1
                                height: 6
                                visible: continueButton.visible
                            }
                            Button {
                                id: continueButton
                                objectName: "home-continue"
                                anchors.horizontalCenter: parent.horizontalCenter
                                visible: homeState.hasMatch
                                enabled: !homeState.opening
                                flat: true
                                text: homeState.continueLabel
                                onClicked: homeState.continueGame()
                                Accessible.name: text
                                contentItem: Row {
                                    spacing: 8
                                    opacity: continueButton.enabled ? 1 : 0.5
                                    Icon {
                                        anchors.verticalCenter: parent.verticalCenter
                                        name: "history"
                                        size: 22
                                    }
                                    Text {
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: continueButton.text
                                        color: "white"
                                        font.family: AppTheme.displayFamily
                                        font.pixelSize: 17
                                    }
                                }
                            }
                        }
                    }
                }
            }

            Row {
                id: utilityRow
                objectName: "home-utility-row"
                anchors.bottom: parent.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottomMargin: 14
                anchors.leftMargin: 18
                anchors.rightMargin: 18
                spacing: 12
                readonly property real cellWidth: (width - 2 * spacing) / 3

                UtilityCell {
                    objectName: "home-rules"
                    width: utilityRow.cellWidth
                    icon: "menu_book"
                    caption: "Rules"
                    onTriggered: homeState.openRules()
                }
                UtilityCell {
                    objectName: "home-records"
                    width: utilityRow.cellWidth
                    icon: "emoji_events"
                    caption: "Records"
                    onTriggered: homeState.openRecords()
                }
                UtilityCell {
                    objectName: "home-customize"
                    width: utilityRow.cellWidth
                    icon: "palette"
                    caption: "Customize"
                    onTriggered: homeState.openCustomize()
                }
            }
        }
    }
}
