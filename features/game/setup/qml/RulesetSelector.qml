import QtQuick
import Ludo.Theme
import Ludo.Setup

// The two-segment ruleset selector: "Normal game" and "Safe zones"; exactly one is selected.
Item {
    id: selector
    property SetupScreenState setup
    property bool active: true

    implicitHeight: 48
    opacity: active ? 1 : 0.5

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: "#34365D"
        border.color: "#858AC3"
        border.width: 2
    }

    Row {
        anchors.fill: parent
        anchors.margins: 3
        Repeater {
            model: [
                { name: "varnesian", label: "Normal game", icon: "casino" },
                { name: "classic", label: "Safe zones", icon: "stars" }
            ]
            ChoiceTile {
                id: segment
                readonly property bool selected: selector.setup.ruleset === modelData.name
                objectName: "ruleset-" + modelData.name
                width: parent.width / 2
                height: parent.height
                active: selector.active
                current: selected
                focusMark.controlRadius: height / 2
                Accessible.name: modelData.label
                onTriggered: selector.setup.chooseRuleset(modelData.name)

                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: segment.selected ? "#579C20" : "transparent"
                }
                FitContent {
                    anchors.fill: parent
                    insets: 4
                    Item {
                        implicitHeight: segmentRow.height
                        Row {
                            id: segmentRow
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: 6
                            Icon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: segment.selected ? "check" : modelData.icon
                                size: 20
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: modelData.label
                                color: "white"
                                font.family: AppTheme.displayFamily
                                font.pixelSize: 15
                            }
                        }
                    }
                }
            }
        }
    }
}
