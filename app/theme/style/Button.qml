import QtQuick
import QtQuick.Templates as T
import Ludo.Theme

// The theme's button: filled in the primary gold with black text, or, when `flat`, a text
// button in gold on a clear face; rounded, half transparent when disabled, with the theme's
// focus ring under the keyboard.
T.Button {
    id: control
    readonly property var theme: AppTheme.glassTheme

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 24
    rightPadding: 24
    topPadding: 12
    bottomPadding: 12
    font.pixelSize: 16
    font.weight: Font.Bold

    // The toolkit presses a button with Space only; players reach for Enter just as often, and
    // the theme's own buttons take both.
    Keys.onReturnPressed: (event) => pressByKey(event)
    Keys.onEnterPressed: (event) => pressByKey(event)
    function pressByKey(event) {
        event.accepted = true
        if (!event.isAutoRepeat && control.enabled) control.clicked()
    }

    contentItem: Text {
        text: control.text
        font: control.font
        color: control.flat ? control.theme.colorScheme.primary : control.theme.colorScheme.onPrimary
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: Rectangle {
        objectName: "button-background"
        implicitWidth: 64
        implicitHeight: 44
        radius: control.theme.filledButtonRadius
        color: control.flat ? AppTheme.withAlpha("white", control.down ? 0.2 : control.hovered ? 0.08 : 0)
               : control.down ? AppTheme.mixed(control.theme.colorScheme.primary, "black", 0.15)
               : control.hovered ? AppTheme.mixed(control.theme.colorScheme.primary, "white", 0.1)
               : control.theme.colorScheme.primary
        opacity: control.enabled ? 1 : 0.5

        // The clear face of a text button is a transparent colour, not a faded opacity, so its
        // ring shows at full strength.
        FocusMark {
            controlRadius: parent.radius
            outset: 3
            focused: control.activeFocus
        }
    }
}
