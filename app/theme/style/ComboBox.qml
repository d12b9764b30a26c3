import QtQuick
import QtQuick.Templates as T
import Ludo.Theme

// The drop-down: a field like the theme's text field with a chevron; its list opens on the
// theme's surface and marks the current entry in gold.
T.ComboBox {
    id: control
    readonly property var theme: AppTheme.glassTheme

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)

    leftPadding: theme.fieldPadding
    rightPadding: theme.fieldPadding + indicator.width + 4
    topPadding: 12
    bottomPadding: 12
    font.pixelSize: 16

    delegate: T.ItemDelegate {
        id: entry
        required property int index
        width: ListView.view ? ListView.view.width : implicitWidth
        implicitHeight: 44
        leftPadding: 16
        rightPadding: 16
        highlighted: control.highlightedIndex === index
        hoverEnabled: control.hoverEnabled

        contentItem: Text {
            // The combo box finds the text of a row the same way for a list of maps as for a
            // real model; the model's role objects do not carry the roles of a list's maps.
            text: control.textAt(entry.index)
            font: control.font
            color: control.currentIndex === entry.index ? control.theme.colorScheme.primary
                                                        : control.theme.colorScheme.onSurface
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
        background: Rectangle {
            color: entry.highlighted || entry.down ? AppTheme.withAlpha("white", 0.12)
                                                   : "transparent"
        }
    }

    indicator: Icon {
        x: control.width - width - control.theme.fieldPadding + 4
        y: (control.height - height) / 2
        name: control.popup.visible ? "expand_less" : "expand_more"
        size: 24
        color: control.theme.colorScheme.onSurface
    }

    contentItem: Text {
        text: control.displayText
        font: control.font
        color: control.theme.colorScheme.onSurface
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: Rectangle {
        objectName: "combo-box-background"
        implicitWidth: 160
        implicitHeight: 48
        radius: control.theme.fieldRadius
        color: control.theme.fieldFill
        // The field's gold outline comes and goes with the ring, or stays while the list is open.
        border.width: focusMark.visible || control.popup.visible
                      ? control.theme.fieldFocusedBorderWidth : control.theme.fieldEnabledBorderWidth
        border.color: focusMark.visible || control.popup.visible
                      ? control.theme.fieldFocusedBorder : control.theme.fieldEnabledBorder
        opacity: control.enabled ? 1 : 0.5

        FocusMark {
            id: focusMark
            controlRadius: parent.radius
            outset: 3
            focused: control.activeFocus
        }
    }

    popup: T.Popup {
        y: control.height + 4
        // The overlay that holds the list is not scaled like a page whose content is shrunk to
        // fit: measured at each opening, the list takes the drop-down's own scale.
        transformOrigin: Item.TopLeft
        onAboutToShow: {
            const left = control.mapToItem(null, 0, 0)
            const right = control.mapToItem(null, control.width, 0)
            scale = control.width > 0 ? (right.x - left.x) / control.width : 1
        }
        width: control.width
        implicitHeight: Math.min(contentItem.implicitHeight + topPadding + bottomPadding, 320)
        topPadding: 6
        bottomPadding: 6

        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            model: control.delegateModel
            currentIndex: control.highlightedIndex
            highlightMoveDuration: 0
        }

        background: Rectangle {
            radius: control.theme.fieldRadius
            color: control.theme.colorScheme.surface
            border.width: 1
            border.color: AppTheme.withAlpha("#929DDD", 0.65)
        }
    }
}
