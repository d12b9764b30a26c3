import QtQuick
import QtQuick.Controls
import Ludo.Theme
import Ludo.Navigation

// Stands for the game screen in a build without it, so the home screen's flow can be followed.
Rectangle {
    id: page
    objectName: "game-placeholder"
    property QtObject app
    color: "#583D18"

    ToyButton {
        objectName: "game-placeholder-back"
        x: 14
        y: 14
        width: implicitWidth
        height: 46
        icon: "chevron_left"
        color: "#579C20"
        action: () => page.StackView.view.navigator.close(page)
    }
}
