import QtQuick
import Ludo.Startup
import Ludo.Theme

// Stands where the home screen will be: an empty page of the glass theme that already holds
// what the home screen receives.
Rectangle {
    objectName: "home-placeholder"
    property LudoApp app
    color: AppTheme.glassTheme.pageBackground
}
