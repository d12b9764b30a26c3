import QtQuick
import QtQuick.Controls
import Ludo.Theme
import Ludo.SettingsDialog

// The quick "Settings" dialog; opened by showPlaySettings, which hands it its model.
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
            model: dialog.model ? dialog.model.rows : []

            delegate: Item {
                id: row
                required property var modelData
                readonly property bool isSwitch: modelData.kind === "switch"
                objectName: isSwitch ? "play-settings-" + modelData.key : "play-settings-more"
                width: rows.width
                height: 52

                Icon {
                    id: glyph
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    name: row.modelData.icon
                    size: 26
                }

                Text {
                    anchors.left: glyph.right
                    anchors.leftMargin: 16
                    anchors.right: trailing.left
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.modelData.label
                    color: "white"
                    font.family: AppTheme.displayFamily
                    font.pixelSize: 19
                    elide: Text.ElideRight
                }

                Item {
                    id: trailing
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: row.isSwitch ? 52 : 26
                    height: 30

                    SettingsSwitch {
                        objectName: "switch"
                        visible: row.isSwitch
                        anchors.fill: parent
                        checked: row.isSwitch && row.modelData.value
                        Accessible.name: row.modelData.label
                        onToggled: {
                            dialog.model.setSwitch(row.modelData.key, checked)
                            // The stored value decides; until the write lands the switch stays put.
                            checked = Qt.binding(function() { return row.isSwitch && row.modelData.value })
                        }
                    }

                    Icon {
                        visible: !row.isSwitch
                        anchors.centerIn: parent
                        name: "chevron_right"
                        size: 26
                    }
                }

                MouseArea {
                    visible: !row.isSwitch
                    anchors.fill: parent
                    Accessible.role: Accessible.Button
                    Accessible.name: row.modelData.label
                    onClicked: {
                        dialog.model.chooseMore()
                        dialog.done(undefined)
                    }
                }
            }
        }
    }
}
