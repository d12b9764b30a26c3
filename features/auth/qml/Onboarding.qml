import QtQuick
import QtQuick.Controls
import Ludo.Theme
import Ludo.Auth

// The optional registration: an introduction, then the player name.
PageShell {
    id: page
    objectName: "onboarding"
    property OnboardingState pageState
    readonly property bool naming: pageState ? pageState.step === 2 : false

    title: "Optional registration"
    Component.onCompleted: if (pageState) pageState.page = page
    onPageStateChanged: if (pageState) pageState.page = page

    FitContent {
        insets: 20

        Column {
            id: column

            AssetImage {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 220
                height: 100
                asset: "assets/images/logo.png"
                Accessible.role: Accessible.Graphic
                Accessible.name: "Ludo Varnesia"
            }
            Item { width: 1; height: 28 }

            Text {
                objectName: "onboarding-title"
                width: column.width
                wrapMode: Text.WordWrap
                text: page.naming ? "Your player name" : "Create your player account"
                color: "white"
                font.family: AppTheme.displayFamily
                font.pixelSize: 24
                font.weight: 700
            }
            Item { width: 1; height: 16 }

            Text {
                width: column.width
                wrapMode: Text.WordWrap
                text: page.naming ? "Choose the name players will see."
                                  : "Registration is optional. Verify your phone to join public leaderboards."
                color: "#E0E1F7"
                font.family: AppTheme.displayFamily
                font.pixelSize: 17
            }
            Item { width: 1; height: 32 }

            GlassPanel {
                width: column.width

                Column {
                    id: form
                    spacing: 0

                    Text {
                        visible: !page.naming
                        width: form.width
                        wrapMode: Text.WordWrap
                        text: "Development preview • phone verification is not connected."
                        color: "#E0E1F7"
                        font.family: AppTheme.displayFamily
                        font.pixelSize: 15
                    }

                    Column {
                        visible: page.naming
                        width: form.width
                        spacing: 4

                        Text {
                            text: "Your player name"
                            color: "#E0E1F7"
                            font.family: AppTheme.displayFamily
                            font.pixelSize: 14
                        }
                        TextField {
                            id: nameField
                            objectName: "onboarding-name"
                            width: form.width
                            Accessible.name: "Your player name"
                            text: page.pageState ? page.pageState.name : ""
                            // Refuses input past the limit in place, caret and all.
                            validator: NameValidator {}
                            onTextEdited: if (page.pageState) page.pageState.name = text
                            onAccepted: if (page.pageState && !page.pageState.busy) page.pageState.saveName()
                        }
                        Text {
                            objectName: "onboarding-counter"
                            anchors.right: parent.right
                            text: (page.pageState ? page.pageState.nameLength : 0) + "/" + (page.pageState ? page.pageState.maxNameLength : 24)
                            color: "#E0E1F7"
                            font.family: "Roboto"
                            font.pixelSize: 12
                        }
                    }

                    Item { width: 1; height: 16 }

                    Button {
                        objectName: "onboarding-action"
                        palette.button: "#F2CB48"
                        palette.buttonText: "black"
                        font.family: AppTheme.displayFamily
                        font.pixelSize: 17
                        width: form.width
                        text: !page.naming ? "Preview offline play"
                                           : (page.pageState && page.pageState.busy ? "Saving…" : "Let’s play")
                        enabled: !page.naming || !(page.pageState && page.pageState.busy)
                        onClicked: {
                            if (!page.naming) {
                                page.pageState.previewOfflinePlay()
                                nameField.forceActiveFocus()
                            } else {
                                page.pageState.saveName()
                            }
                        }
                    }

                    Text {
                        objectName: "onboarding-error"
                        visible: page.pageState !== null && page.pageState.error.length > 0
                        topPadding: 12
                        width: form.width
                        wrapMode: Text.WordWrap
                        text: page.pageState ? page.pageState.error : ""
                        color: "#FF5252"
                        font.family: "Roboto"
                        font.pixelSize: 14
                    }
                }
            }
            Item { width: 1; height: 24 }

            Button {
                objectName: "onboarding-back"
                flat: true
                palette.windowText: "#F2CB48"
                font.family: AppTheme.displayFamily
                font.pixelSize: 16
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Back to game menu"
                onClicked: {
                    const stack = page.StackView.view
                    if (stack && stack.navigator) stack.navigator.close(page)
                    else if (stack) stack.pop()
                }
            }

            Text {
                width: column.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: "Fair dice. No stakes. Just great games."
                color: "#E0E1F7"
                font.family: AppTheme.displayFamily
                font.pixelSize: 14
            }
        }
    }
}
