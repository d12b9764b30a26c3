import QtQuick
import Ludo.Theme

// The dark glass card with the gold hairline; its content fills the area inside `insets`.
Item {
    id: root
    default property alias content: holder.data
    property real insets: 20

    implicitWidth: holder.childImplicitWidth + 2 * insets
    implicitHeight: holder.childImplicitHeight + 2 * insets

    DecoratedBox {
        anchors.fill: parent
        anchors.margins: -margin
        radius: 16
        color: "#1A2D4A"
        borderWidth: AppTheme.goldBorder.width
        borderColor: AppTheme.goldBorder.color
        shadows: AppTheme.softShadow
    }

    FillHolder {
        id: holder
        anchors.fill: parent
        anchors.margins: root.insets
    }
}
