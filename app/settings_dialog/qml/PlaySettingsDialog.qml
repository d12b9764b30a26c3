import QtQuick
import QtQuick.Controls
import Ludo.Theme
import Ludo.SettingsDialog

// The quick "Settings" dialog; opened by showPlaySettings, which hands it its model. A write
// updates the rows in place, so the focus stays on the row just changed.
ToyDialog {
    id: dialog
    objectName: "play-settings-dialog"
    property PlaySettingsModel model

    title: "Settings"
    onFinished: if (model) model.dialogClosed()

    Column {
        id: rows
        objectName: "play-settings-rows"
        spacing: 2

        Repeater {
            model: dialog.model

            delegate: Item {
                id: row
                required property string kind
                required property string key
                required property string label
                required property string icon
                required property bool value
                readonly property bool isSwitch: kind === "switch"

                // The store decides what the switch shows; it moves once the write has landed.
                function flip() {
                    dialog.model.setSwitch(row.key, !row.value)
                }

                objectName: isSwitch ? "play-settings-" + key : "play-settings-more"
                width: rows.width
                height: 52

                Pressable {
                    id: more
                    objectName: "more"
                    visible: !row.isSwitch
                    enabled: visible
                    anchors.fill: parent
                    Accessible.role: Accessible.Button
                    Accessible.name: row.label
                    focusMark.controlRadius: 8
                    focusMark.outset: 2
                    onActivated: {
                        dialog.model.chooseMore()
                        dialog.done(undefined)
                    }

                    Rectangle {
                        anchors.fill: parent
                        radius: 8
                        color: "white"
                        opacity: more.pressed ? 0.16 : more.hovered ? 0.06 : 0
                    }
                }

                Icon {
                    id: glyph
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    name: row.icon
                    size: 26
                }

                Text {
                    anchors.left: glyph.right
                    anchors.leftMargin: 16
                    anchors.right: trailing.left
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.label
                    color: "white"
                    font.family: AppTheme.displayFamily
                    font.pixelSize: 19
                    elide: Text.ElideRight
                    Accessible.ignored: row.isSwitch
                }

                Item {
                    id: trailing
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: row.isSwitch ? 52 : 26
                    height: 30

                    SettingsSwitch {
                        id: toggle
                        objectName: "switch"
                        visible: row.isSwitch
                        enabled: visible
                        anchors.fill: parent
                        checked: row.isSwitch && row.value
                        Accessible.name: row.label
                        onClicked: row.flip()
                    }

                    Icon {
                        visible: !row.isSwitch
                        anchors.centerIn: parent
                        name: "chevron_right"
                        size: 26
                    }
                }

                // A click anywhere on a switch row, the switch included, toggles it, as on a desktop
                // settings row; on top, so the switch never flips itself under a drag.
                MouseArea {
                    objectName: "label-tap"
                    visible: row.isSwitch
                    anchors.fill: parent
                    onClicked: {
                        toggle.forceActiveFocus(Qt.MouseFocusReason)
                        row.flip()
                    }
                }
            }
        }
    }
}
