import QtQuick
import QtQuick.Templates as T
import Ludo.Theme

// A plain popup on the theme's surface; modal ones dim the page behind in the modal barrier.
T.Popup {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)
    padding: 12

    background: Rectangle {
        radius: 12
        color: AppTheme.glassTheme.colorScheme.surface
    }

    T.Overlay.modal: Rectangle { color: AppTheme.modalBarrier }
    T.Overlay.modeless: Rectangle { color: "transparent" }
}
