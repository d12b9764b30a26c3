import QtQuick
import Ludo.Session
import Ludo.Theme
import Ludo.Navigation
import Ludo.Home

// The app once started: a splash gate that is ready from its first frame, holding the page
// stack with the home screen at its root; the root view's snack bar shows over every page.
Item {
    id: view
    objectName: "ludo-app"
    property LudoApp app

    SplashGate {
        anchors.fill: parent
        ready: true
        child: Component {
            PageStack {
                objectName: "page-stack"
                anchors.fill: parent
                focus: true
                initialItem: HomeScreen {
                    app: view.app
                }
            }
        }
    }
}
