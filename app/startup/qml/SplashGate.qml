import QtQuick
import Ludo.Startup
import Ludo.Theme

// Shows `child` once ready; until then the splash with the logo, the dots and the message.
Item {
    id: gate
    objectName: "splash-gate"
    anchors.fill: parent
    property bool ready: false
    property string message: ""
    property Component child

    SplashGateState {
        id: gateState
        ready: gate.ready
        message: gate.message
        Component.onCompleted: dependenciesReady()
    }

    Loader {
        objectName: "splash-child"
        anchors.fill: parent
        focus: true
        active: gate.ready
        sourceComponent: gate.child
    }

    Loader {
        objectName: "splash-page"
        anchors.fill: parent
        active: !gate.ready
        sourceComponent: PlayBackdrop {
            game: false
            FitContent {
                anchors.fill: parent
                insets: 24
                Column {
                    AssetImage {
                        objectName: "splash-logo"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 280
                        height: 235
                        asset: "assets/images/logo.png"
                        Accessible.role: Accessible.Graphic
                        Accessible.name: "Ludo Varnesia"
                    }
                    Item { width: 1; height: 26 }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "LET THE GOOD TIMES ROLL"
                        color: "#F2CB48"
                        font.family: AppTheme.displayFamily
                        font.weight: Font.Black
                        font.letterSpacing: 1.3
                        font.pixelSize: 14
                    }
                    Item { width: 1; height: 24 }
                    Item {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: dots.implicitWidth - 2 * dots.bleed
                        height: dots.implicitHeight - 2 * dots.bleed
                        SplashDotsItem {
                            id: dots
                            objectName: "splash-dots"
                            x: -bleed
                            y: -bleed
                            width: implicitWidth
                            height: implicitHeight
                            value: gateState.loadingValue
                        }
                    }
                    Item { width: 1; height: 16 }
                    Text {
                        objectName: "splash-message"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: gateState.shownMessage
                        color: Qt.rgba(1, 1, 1, 0.7)
                        font.family: "Roboto"
                        font.pixelSize: 12
                    }
                }
            }
        }
    }
}
