import QtQuick
import QtQuick.Templates as T
import Ludo.Theme

// A drawer (the toolkit's edge sheet) on the theme's sheet colour, dimming in the modal barrier.
T.Drawer {
    id: control

    parent: T.Overlay.overlay
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)
    topPadding: edge === Qt.BottomEdge ? 16 : 0
    bottomPadding: edge === Qt.TopEdge ? 16 : 0
    enter: Transition { SmoothedAnimation { velocity: 5 } }
    exit: Transition { SmoothedAnimation { velocity: 5 } }

    background: Rectangle {
        color: AppTheme.glassTheme.bottomSheetBackground || AppTheme.glassTheme.colorScheme.surface
    }

    T.Overlay.modal: Rectangle { color: AppTheme.modalBarrier }
    T.Overlay.modeless: Rectangle { color: "transparent" }
}
