import QtQuick
import QtQuick.Controls
import Ludo.Theme

// A pushed page: the transparent title bar with the back control above the playful backdrop.
// The content fills a column of at most 480 wide, centred in the safe area.
Page {
    id: page
    default property alias content: column.data

    background: Rectangle { color: AppTheme.glassTheme.pageBackground }

    header: Item {
        implicitHeight: 56

        Pressable {
            id: back
            objectName: "page-shell-back"
            visible: page.StackView.index > 0
            enabled: visible
            width: 48
            height: 48
            x: 4
            anchors.verticalCenter: parent.verticalCenter
            Accessible.role: Accessible.Button
            Accessible.name: "Back"
            focusMark.controlRadius: width / 2
            focusMark.outset: 2
            onActivated: if (page.StackView.view) page.StackView.view.pop()

            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: "white"
                opacity: back.pressed ? 0.25 : back.hovered ? 0.1 : 0
            }
            Icon {
                anchors.centerIn: parent
                name: "arrow_back"
                size: 24
            }
            ToolTip.visible: back.hovered
            ToolTip.text: "Back"
            ToolTip.delay: 500
        }

        Text {
            objectName: "page-shell-title"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 2 * 60)
            elide: Text.ElideRight
            text: page.title
            color: AppTheme.glassTheme.appBarTitleColor
            font.family: AppTheme.displayFamily
            font.pixelSize: AppTheme.glassTheme.appBarTitleSize
            font.weight: AppTheme.glassTheme.appBarTitleWeight
            font.letterSpacing: AppTheme.glassTheme.appBarTitleLetterSpacing
        }
    }

    PlayBackdrop {
        anchors.fill: parent

        FillHolder {
            id: column
            width: Math.min(480, parent.width)
            height: parent.height
            anchors.horizontalCenter: parent.horizontalCenter
        }
    }
}
