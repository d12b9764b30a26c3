import QtQuick
import Ludo.Theme

// The indigo toy panel; its content fills the area inside `insets`.
Item {
    id: root
    default property alias content: holder.data
    property real insets: 16

    implicitWidth: holder.childImplicitWidth + 2 * insets
    implicitHeight: holder.childImplicitHeight + 2 * insets

    DecoratedBox {
        anchors.fill: parent
        anchors.margins: -margin
        radius: 15
        borderWidth: 2
        borderColor: AppTheme.withAlpha("#929DDD", 0.65)
        gradientDirection: DecoratedBox.Diagonal
        gradient: ["#E84B528A", "#F02A305E", "#E83C3B70"]
        shadows: [{ color: "#77302258", x: 0, y: 7, blur: 5 }]
    }

    FillHolder {
        id: holder
        anchors.fill: parent
        anchors.margins: root.insets
    }
}
