import QtQuick

// Text over a copy of itself in the shadow colour, moved by the shadow's offset.
Text {
    id: root
    property color shadowColor: "transparent"
    property real shadowX: 0
    property real shadowY: 0

    Text {
        z: -1
        x: root.shadowX
        y: root.shadowY
        width: root.width
        height: root.height
        text: root.text
        font: root.font
        color: root.shadowColor
        visible: root.shadowColor.a > 0
        horizontalAlignment: root.horizontalAlignment
        verticalAlignment: root.verticalAlignment
        wrapMode: root.wrapMode
        fontSizeMode: root.fontSizeMode
        minimumPixelSize: root.minimumPixelSize
        elide: root.elide
        lineHeight: root.lineHeight
        Accessible.ignored: true
    }
}
