import QtQuick
import Ludo.Startup
import Ludo.Theme

// The root view: the pending shell with its splash until start-up has produced the app, then
// the app itself for the rest of the run. One snack-bar host wraps both, so notifyError
// always has a place to show, above every page, dialog, popup and sheet.
Item {
    id: root
    objectName: "startup-root"
    property StartupApp startup

    SnackBarHost {
        objectName: "app-snack-bar-host"
        anchors.fill: parent
        windowHost: true

        Loader {
            anchors.fill: parent
            sourceComponent: root.startup && root.startup.ready ? appView : pendingShell
        }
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
