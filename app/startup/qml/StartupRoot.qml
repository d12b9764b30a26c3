import QtQuick
import Ludo.Startup

// The root view: the pending shell with its splash until start-up has produced the app, then
// the app itself for the rest of the run.
Item {
    id: root
    objectName: "startup-root"
    property StartupApp startup

    Loader {
        anchors.fill: parent
        // The keyboard reaches the pages (Escape is their back request) through this scope.
        focus: true
        sourceComponent: root.startup && root.startup.ready ? appView : pendingShell
    }

    Component {
        id: pendingShell
        SplashGate {
            ready: false
            message: root.startup ? root.startup.message : ""
        }
    }

    Component {
        id: appView
        LudoAppView {
            app: root.startup.app
        }
    }
}
