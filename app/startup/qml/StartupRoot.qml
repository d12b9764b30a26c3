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
            id: loader
            anchors.fill: parent
            // The keyboard reaches the pages (Escape is their back request) through this scope.
            focus: true
            sourceComponent: pendingShell
        }
    }

    readonly property url appView: "qrc:/Ludo/Startup/qml/LudoAppView.qml"
    // Compiled behind the splash once it is up, so neither the splash's first frame nor the
    // hand-over to the home screen waits for the pages and the controls they import.
    property Component precompiled

    function showApp() {
        if (root.startup && root.startup.ready && loader.source.toString() === "")
            loader.setSource(root.appView, { app: root.startup.app })
    }

    Connections {
        target: root.Window.window
        enabled: !root.precompiled
        function onFrameSwapped() {
            root.precompiled = Qt.createComponent(root.appView, Component.Asynchronous)
        }
    }

    Component.onCompleted: showApp()

    Connections {
        target: root.startup
        function onChanged() { root.showApp() }
    }

    Component {
        id: pendingShell
        SplashGate {
            ready: false
            message: root.startup ? root.startup.message : ""
        }
    }
}
