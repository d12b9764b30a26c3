import QtQuick

// Holds the content of a panel: every child fills it, and it reports the first child's wish.
Item {
    id: holder
    readonly property real childImplicitWidth: children.length > 0 ? children[0].implicitWidth : 0
    readonly property real childImplicitHeight: children.length > 0 ? children[0].implicitHeight : 0

    onChildrenChanged: {
        for (let i = 0; i < children.length; ++i)
            children[i].anchors.fill = holder
    }
}
