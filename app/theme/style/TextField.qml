import QtQuick
import QtQuick.Templates as T
import Ludo.Theme

// The theme's text field: filled, rounded, hint in slate, a gold outline while focused.
T.TextField {
    id: control
    readonly property var theme: AppTheme.glassTheme

    implicitWidth: implicitBackgroundWidth + leftInset + rightInset
                   || Math.max(contentWidth, placeholder.implicitWidth) + leftPadding + rightPadding
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding,
                             placeholder.implicitHeight + topPadding + bottomPadding)

    padding: theme.fieldPadding
    color: theme.colorScheme.onSurface
    selectionColor: theme.primary
    selectedTextColor: "black"
    placeholderTextColor: theme.fieldHintColor
    verticalAlignment: TextInput.AlignVCenter
    font.pixelSize: 16

    Text {
        id: placeholder
        objectName: "text-field-hint"
        x: control.leftPadding
        y: control.topPadding
        width: control.width - (control.leftPadding + control.rightPadding)
        height: control.height - (control.topPadding + control.bottomPadding)
        text: control.placeholderText
        font.family: control.font.family
        font.pixelSize: control.theme.fieldHintSize
        color: control.placeholderTextColor
        verticalAlignment: control.verticalAlignment
        elide: Text.ElideRight
        renderType: control.renderType
        visible: !control.length && !control.preeditText
                 && (!control.activeFocus || control.horizontalAlignment !== Qt.AlignHCenter)
    }

    background: Rectangle {
        objectName: "text-field-background"
        implicitWidth: 200
        radius: control.theme.fieldRadius
        color: control.theme.fieldFill
        border.width: control.activeFocus ? control.theme.fieldFocusedBorderWidth
                                          : control.theme.fieldEnabledBorderWidth
        border.color: control.activeFocus ? control.theme.fieldFocusedBorder
                                          : control.theme.fieldEnabledBorder
        opacity: control.enabled ? 1 : 0.5
    }
}
