import QtQuick
import Ludo.Theme

// The full-screen playful background; `game` gives the brown tones of the game screen.
Item {
    id: root
    default property alias content: layer.data
    property bool game: false

    BackdropPicture {
        objectName: "backdrop-picture"
        anchors.fill: parent
        game: root.game
    }

    Item {
        id: layer
        anchors.fill: parent
    }
}
