import QtQuick
import QtQuick.Templates as T
import Ludo.Theme

// Hover hints in the theme's surface colour, white small print, above the control they name.
T.ToolTip {
    id: control

    x: parent ? (parent.width - implicitWidth) / 2 : 0
    y: -implicitHeight - 6
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)
    margins: 8
    leftPadding: 10
    rightPadding: 10
    topPadding: 6
    bottomPadding: 6
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent
                 | T.Popup.CloseOnReleaseOutsideParent

    font.family: "Roboto"
    font.pixelSize: 13

    contentItem: Text {
        objectName: "tool-tip-text"
        text: control.text
        font: control.font
        wrapMode: Text.Wrap
        color: AppTheme.glassTheme.colorScheme.onSurface
    }

    background: Rectangle {
        objectName: "tool-tip-background"
        radius: 6
        color: AppTheme.glassTheme.colorScheme.surface
        border.width: 1
        border.color: AppTheme.withAlpha("#929DDD", 0.65)
    }
}
