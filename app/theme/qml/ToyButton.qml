import QtQuick
import Ludo.Theme

// The toy-like button: a glossy gradient face on a hard and a soft shadow. Without an action it
// shows at half opacity and takes no taps. Tab reaches it; Space or Enter press it.
Pressable {
    id: root
    property string label: ""
    property string icon: ""
    // An asset name such as "assets/images/human_mascot.png"; shown in place of the icon.
    property string image: ""
    // Run on a completed tap; null leaves the button disabled.
    property var action: null
    property color color: "#2269CB"

    readonly property bool active: typeof action === "function"
    readonly property real sideInset: label.length > 0 ? 18 : 10
    readonly property bool showsImage: image.length > 0
    readonly property bool showsIcon: !showsImage && icon.length > 0
    readonly property real leadWidth: showsImage || showsIcon ? 28 : 0
    readonly property real gap: icon.length > 0 && label.length > 0 ? 8 : 0
    readonly property real labelRoom: Math.max(0, width - 2 * sideInset - leadWidth - gap)

    implicitHeight: 56
    implicitWidth: Math.ceil(2 * sideInset + leadWidth + gap + (label.length > 0 ? metrics.advanceWidth : 0))
    opacity: active ? 1 : 0.5
    enabled: active

    Accessible.role: Accessible.Button
    Accessible.name: label

    tapArea.objectName: "toy-button-tap"
    focusMark.controlRadius: 14
    onActivated: if (root.active) root.action()

    TextMetrics {
        id: metrics
        font: labelText.font
        text: root.label
    }

    DecoratedBox {
        anchors.fill: parent
        anchors.margins: -margin
        radius: 14
        borderWidth: 2
        borderColor: AppTheme.mixed(root.color, "white", 0.4)
        gradient: [
            { position: 0, color: AppTheme.mixed(root.color, "white", 0.28) },
            { position: 0.38, color: root.color },
            { position: 1, color: AppTheme.mixed(root.color, "black", 0.3) }
        ]
        shadows: [
            { color: AppTheme.mixed(root.color, "black", 0.6), x: 0, y: 5, blur: 0 },
            { color: "#42000000", x: 0, y: 7, blur: 5 }
        ]
    }

    Rectangle {
        objectName: "toy-button-highlight"
        anchors.fill: parent
        radius: 12
        color: "white"
        opacity: root.pressed ? 0.22 : 0
        Behavior on opacity { NumberAnimation { duration: Motion.press } }
    }

    Row {
        id: content
        objectName: "toy-button-content"
        anchors.centerIn: parent
        spacing: root.gap

        AssetImage {
            objectName: "toy-button-image"
            visible: root.showsImage
            width: 28
            height: 36
            anchors.verticalCenter: parent.verticalCenter
            asset: root.showsImage ? root.image : ""
        }

        Icon {
            objectName: "toy-button-icon"
            visible: root.showsIcon
            anchors.verticalCenter: parent.verticalCenter
            name: root.icon
            size: 28
        }

        ShadowText {
            id: labelText
            objectName: "toy-button-label"
            visible: root.label.length > 0
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(Math.ceil(metrics.advanceWidth), root.labelRoom)
            // The full height, so a label shrunk to fit stays on the button's middle line.
            height: root.height
            verticalAlignment: Text.AlignVCenter
            text: root.label
            color: "white"
            font.family: AppTheme.displayFamily
            font.pixelSize: 21
            font.weight: 900
            wrapMode: Text.NoWrap
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 6
            horizontalAlignment: Text.AlignHCenter
            shadowColor: "#73000000"
            shadowY: 2
        }
    }
}
