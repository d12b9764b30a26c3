import QtQuick
import Ludo.Startup

// The app once started: a splash gate that is ready from its first frame, holding the home page.
Item {
    id: view
    objectName: "ludo-app"
    property LudoApp app

    SplashGate {
        anchors.fill: parent
        ready: true
        child: Component {
            HomePlaceholder {
                app: view.app
            }
        }
    }
}
